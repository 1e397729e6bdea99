// expect-line: 5
public class MissingParenthesis {
    public static void main(String[] args) {
        int x = 5;
        System.out.println("x = " + x;
    }
}
