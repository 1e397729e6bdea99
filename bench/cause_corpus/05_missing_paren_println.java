public class Main {
    public static void main(String[] args) {
        int k = 10;
        System.out.println(k * 2;
    }
}
