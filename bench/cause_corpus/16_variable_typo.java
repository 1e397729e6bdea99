public class Main {
    public static void main(String[] args) {
        int total = 0;
        for (int i = 1; i <= 5; i++) {
            totl = total + i;
        }
        System.out.println(total);
    }
}
