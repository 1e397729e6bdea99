// expect-line: 7
public class MissingReturn {
    static int max(int a, int b) {
        if (a > b) {
            return a;
        }
    }

    public static void main(String[] args) {
        System.out.println(max(2, 3));
    }
}
