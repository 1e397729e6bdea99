// expect-line: 5
public class StringLengthWithoutBrackets {
    public static void main(String[] args) {
        String word = "программа";
        System.out.println(word.length);
    }
}
