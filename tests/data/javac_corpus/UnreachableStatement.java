// expect-line: 5
public class UnreachableStatement {
    static int half(int x) {
        return x / 2;
        System.out.println("готово");
    }

    public static void main(String[] args) {
        System.out.println(half(8));
    }
}
