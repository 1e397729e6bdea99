// expect-line: 4
public class ArrayIndexBracket {
    int[] numbers = new int[3];
    numbers[0] = 7;

    public static void main(String[] args) {
    }
}
