// expect-line: 4
public class StringToChar {
    public static void main(String[] args) {
        char letter = "а";
        System.out.println(letter);
    }
}
