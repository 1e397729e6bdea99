// expect-line: 3
public class MissingBrace {
    public static void main(String[] args)
        System.out.println("Привет");
    }
}
