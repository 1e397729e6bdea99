// expect-line: 5
public class BreakOutsideLoop {
    public static void main(String[] args) {
        int x = 3;
        if (x > 2) break;
    }
}
