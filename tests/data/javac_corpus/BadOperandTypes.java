// expect-line: 5
public class BadOperandTypes {
    public static void main(String[] args) {
        String answer = "да";
        if (answer && true) {
            System.out.println(answer);
        }
    }
}
