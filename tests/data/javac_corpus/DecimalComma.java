// expect-line: 5
// expect-cause: дробная часть отделяется точкой, а не запятой: 3.14
public class DecimalComma {
    public static void main(String[] args) {
        double pi = 3,14;
        System.out.println(pi);
    }
}
