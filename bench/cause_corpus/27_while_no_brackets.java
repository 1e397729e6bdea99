public class Main {
    public static void main(String[] args) {
        int n = 5;
        while n > 0 {
            n--;
        }
        System.out.println(n);
    }
}
