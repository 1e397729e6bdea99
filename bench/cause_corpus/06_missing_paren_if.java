public class Main {
    public static void main(String[] args) {
        int t = 3;
        if (t > 2 {
            System.out.println("больше");
        }
    }
}
