// expect-line: 5
// expect-cause: «Int» пишется с маленькой буквы: int
public class CapitalInt {
    public static void main(String[] args) {
        Int count = 5;
        System.out.println(count);
    }
}
