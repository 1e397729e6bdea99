// expect-line: 8
public class DoubleToStringCall {
    static int twice(int x) {
        return 2 * x;
    }

    public static void main(String[] args) {
        String s = twice(4);
        System.out.println(s);
    }
}
