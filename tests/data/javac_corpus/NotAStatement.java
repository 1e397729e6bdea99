// expect-line: 5
public class NotAStatement {
    public static void main(String[] args) {
        int a = 5;
        a + 1;
        System.out.println(a);
    }
}
