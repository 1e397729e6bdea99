// expect-line: 6
// expect-cause: между 5 и x нет знака: умножение пишется *
public class TimesWithoutSign {
    public static void main(String[] args) {
        int x = 4;
        int y = 5 x 5;
        System.out.println(y);
    }
}
