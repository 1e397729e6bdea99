// expect-line: 5
// expect-cause: допишите скобки: println()
public class PrintlnWithoutBrackets {
    public static void main(String[] args) {
        System.out.println;
    }
}
