public class Main {
    public static void main(String[] args) {
        class Main m = new Main();
        System.out.println(m);
    }
}
