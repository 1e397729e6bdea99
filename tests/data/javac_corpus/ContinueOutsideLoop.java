// expect-line: 6
public class ContinueOutsideLoop {
    public static void main(String[] args) {
        int x = 3;
        if (x > 0)
            continue;
        System.out.println(x);
    }
}
