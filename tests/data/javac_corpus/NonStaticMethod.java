// expect-line: 8
public class NonStaticMethod {
    void greet() {
        System.out.println("Привет");
    }

    public static void main(String[] args) {
        greet();
    }
}
