public class Main {
    public static void main(String[] args) {
        int big = Math.max(4 9);
        System.out.println(big);
    }
}
