// expect-line: 6
public class DeclarationNotAllowed {
    public static void main(String[] args) {
        int x = 7;
        if (x > 5)
            int y = x * 2;
        System.out.println(x);
    }
}
