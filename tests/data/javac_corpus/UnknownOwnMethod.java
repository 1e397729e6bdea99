// expect-line: 5
public class UnknownOwnMethod {
    public static void main(String[] args) {
        int a = 3;
        int b = square(a);
        System.out.println(b);
    }
}
