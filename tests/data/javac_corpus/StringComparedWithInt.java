// expect-line: 5
public class StringComparedWithInt {
    public static void main(String[] args) {
        String s = "5";
        if (s == 5)
            System.out.println("пять");
    }
}
