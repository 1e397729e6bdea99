public class Main {
    static void greet {
        System.out.println("Привет");
    }
    public static void main(String[] args) {
        greet();
    }
}
