public class Main {
    static int pick(int a) {
        if (a > 0) {
            return a;
        }
    }
    public static void main(String[] args) {
        System.out.println(pick(2));
    }
}
