// expect-line: 4
public class EmptyCharLiteral {
    public static void main(String[] args) {
        char c = '';
        System.out.println(c);
    }
}
