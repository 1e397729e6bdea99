// expect-line: 4
public class UnclosedCharLiteral {
    public static void main(String[] args) {
        char c = 'да';
        System.out.println(c);
    }
}
