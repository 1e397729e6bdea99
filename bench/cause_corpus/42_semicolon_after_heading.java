public class Main {
    static void show(); {
        System.out.println("x");
    }
    public static void main(String[] args) {
        show();
    }
}
