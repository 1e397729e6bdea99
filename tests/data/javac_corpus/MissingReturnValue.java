// expect-line: 5
public class MissingReturnValue {
    static int half(int x) {
        if (x < 0)
            return;
        return x / 2;
    }

    public static void main(String[] args) {
        System.out.println(half(8));
    }
}
