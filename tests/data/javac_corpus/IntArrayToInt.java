// expect-line: 5
public class IntArrayToInt {
    public static void main(String[] args) {
        int[] a = {1, 2, 3};
        int first = a;
        System.out.println(first);
    }
}
