// expect-line: 6
// expect-cause: «While» пишется с маленькой буквы: while
public class CapitalWhile {
    public static void main(String[] args) {
        int x = 3;
        While (x > 0) {
            x--;
        }
    }
}
