// expect-line: 4
public class SeveralInMethods {
    static boolean isEven(int n) {
        return n % 2;
    }

    static void show(int n) {
        System.out.println(isEven(n, 2));
    }

    public static void main(String[] args) {
        show("4");
    }
}
