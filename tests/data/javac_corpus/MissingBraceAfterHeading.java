// expect-line: 4
// expect-cause: после заголовка метода нужна «{»
public class MissingBraceAfterHeading {
    public static void main(String[] args)
        int x = 1;
        System.out.println(x);
    }
}
