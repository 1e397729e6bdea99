public class Main {
    public static void main(String[] args) {
        int a = 2;
        If (a > 1) {
            System.out.println(a);
        }
    }
}
