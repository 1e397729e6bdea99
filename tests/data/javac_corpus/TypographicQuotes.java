// expect-line: 4
public class TypographicQuotes {
    public static void main(String[] args) {
        System.out.println(“Привет, мир!”);
    }
}
