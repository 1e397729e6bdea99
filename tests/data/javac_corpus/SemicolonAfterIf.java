// expect-line: 8
// expect-cause: после «if (...)» в строке 6 стоит лишняя «;»
public class SemicolonAfterIf {
    public static void main(String[] args) {
        int x = 3;
        if (x > 0); {
            System.out.println("больше нуля");
        } else {
            System.out.println("не больше");
        }
    }
}
