public class Main {
    public static void main(String[] args) {
        int n = 4;
        System.out.println(twice(n));

    static int twice(int v) {
        return v * 2;
    }
}
