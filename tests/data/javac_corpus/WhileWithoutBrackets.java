// expect-line: 6
// expect-cause: условие после while берётся в круглые скобки
public class WhileWithoutBrackets {
    public static void main(String[] args) {
        int x = 3;
        while x > 0 {
            x--;
        }
    }
}
