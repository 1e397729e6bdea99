public class Main {
    static int one() {
        Return 1;
    }
    public static void main(String[] args) {
        System.out.println(one());
    }
}
