// expect-line: 6
// expect-cause: «If» пишется с маленькой буквы: if
public class CapitalIf {
    public static void main(String[] args) {
        int x = 3;
        If (x > 0) {
            System.out.println("больше нуля");
        }
    }
}
