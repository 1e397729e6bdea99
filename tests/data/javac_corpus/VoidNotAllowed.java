// expect-line: 8
public class VoidNotAllowed {
    static void greet() {
        System.out.println("Привет");
    }

    public static void main(String[] args) {
        System.out.println(greet());
    }
}
