// expect-line: 3
public class ReturnTypeRequired {
    public static add(int a, int b) {
        return a + b;
    }

    public static void main(String[] args) {
        System.out.println(add(1, 2));
    }
}
