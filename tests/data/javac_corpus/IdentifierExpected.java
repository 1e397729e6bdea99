// expect-line: 3
public class IdentifierExpected {
    System.out.println("Привет");

    public static void main(String[] args) {
    }
}
