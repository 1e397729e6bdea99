// expect-line: 8
public class StringToIntArgument {
    static int twice(int x) {
        return 2 * x;
    }

    public static void main(String[] args) {
        System.out.println(twice("4"));
    }
}
