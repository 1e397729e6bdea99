// expect-line: 4
public class SeveralSyntaxErrors {
    public static void main(String[] args) {
        int a = 1
        int b = 2
        System.out.println(a + b);
    }
}
