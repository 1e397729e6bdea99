// expect-line: 5
public class FinalVariable {
    public static void main(String[] args) {
        final int limit = 10;
        limit = 20;
        System.out.println(limit);
    }
}
