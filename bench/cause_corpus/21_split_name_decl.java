public class Main {
    public static void main(String[] args) {
        int sum ma = 0;
        for (int i = 0; i < 4; i++) {
            summa = summa + i;
        }
        System.out.println(summa);
    }
}
