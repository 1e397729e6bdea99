// expect-line: 4
public class UnclosedString {
    public static void main(String[] args) {
        System.out.println("Привет, мир);
    }
}
