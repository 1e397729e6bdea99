// expect-line: 4
public class ReturnValueInVoid {
    static void square(int x) {
        return x * x;
    }

    public static void main(String[] args) {
        square(4);
    }
}
