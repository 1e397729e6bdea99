// expect-line: 6
// expect-cause: «Return» пишется с маленькой буквы: return
public class CapitalReturn {
    static int twice(int x) {
        int y = x * 2;
        Return y;
    }

    public static void main(String[] args) {
        System.out.println(twice(4));
    }
}
