// expect-line: 8
// expect-cause: «Else» пишется с маленькой буквы: else
public class CapitalElse {
    public static void main(String[] args) {
        int x = 3;
        if (x > 0) {
            System.out.println("да");
        } Else {
            System.out.println("нет");
        }
    }
}
