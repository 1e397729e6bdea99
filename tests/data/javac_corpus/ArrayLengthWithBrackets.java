// expect-line: 5
public class ArrayLengthWithBrackets {
    public static void main(String[] args) {
        int[] a = {1, 2, 3};
        for (int i = 0; i < a.length(); i++)
            System.out.println(a[i]);
    }
}
