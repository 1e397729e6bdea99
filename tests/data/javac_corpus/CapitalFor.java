// expect-line: 5
// expect-cause: «For» пишется с маленькой буквы: for
public class CapitalFor {
    public static void main(String[] args) {
        For (int i = 0; i < 3; i++) {
            System.out.println(i);
        }
    }
}
