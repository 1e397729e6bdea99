// expect-line: 5
public class LossyConversion {
    public static void main(String[] args) {
        double price = 9.5;
        int rubles = price * 2;
        System.out.println(rubles);
    }
}
