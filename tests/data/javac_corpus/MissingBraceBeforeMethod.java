// expect-line: 7
// expect-cause: выше не хватает «}»
public class MissingBraceBeforeMethod {
    static int square(int x) {
        return x * x;

    public static void main(String[] args) {
        System.out.println(square(3));
    }
}
