public class Main {
    public static void main(String[] args) {
        int a = 5
        int b = 7;
        System.out.println(a + b);
    }
}
