// expect-line: 6
public class WrappedCause {
    public static void main(String[] args) {
        try {
            int[] a = {};
            a[0] = 1;
        } catch (ArrayIndexOutOfBoundsException e) {
            throw new IllegalStateException("обёртка", e);
        }
    }
}
