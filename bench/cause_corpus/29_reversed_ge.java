public class Main {
    public static void main(String[] args) {
        int n = 7;
        if (n => 5) {
            System.out.println(n);
        }
    }
}
