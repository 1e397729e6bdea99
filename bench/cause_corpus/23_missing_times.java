public class Main {
    public static void main(String[] args) {
        int x = 3;
        int y = 2 x;
        System.out.println(y);
    }
}
