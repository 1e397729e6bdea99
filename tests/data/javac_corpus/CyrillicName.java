// expect-line: 5
public class CyrillicName {
    public static void main(String[] args) {
        int сумма = 0;
        сумма = сумма + числo;
        System.out.println(сумма);
    }
}
