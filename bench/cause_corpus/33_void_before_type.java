public class Main {
    static void int twice(int a) {
        return a * 2;
    }
    public static void main(String[] args) {
        System.out.println(twice(3));
    }
}
