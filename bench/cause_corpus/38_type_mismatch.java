public class Main {
    public static void main(String[] args) {
        int half = 7.5;
        System.out.println(half);
    }
}
