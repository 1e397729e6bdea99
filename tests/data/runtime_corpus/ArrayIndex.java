// expect-line: 5
public class ArrayIndex {
    public static void main(String[] args) {
        int[] a = new int[3];
        a[3] = 1;
    }
}
