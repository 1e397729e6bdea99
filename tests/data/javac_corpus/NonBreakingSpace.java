// expect-line: 5
public class NonBreakingSpace {
    public static void main(String[] args) {
        int x = 5;
        int y = x + 1;
        System.out.println(y);
    }
}
