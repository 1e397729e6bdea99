// expect-line: 5
public class IllegalStartOfExpression {
    public static void main(String[] args) {
        int a = 2;
        int b = a + * 3;
        System.out.println(b);
    }
}
