// expect-line: 5
public class IntToString {
    public static void main(String[] args) {
        int n = 42;
        String text = n;
        System.out.println(text);
    }
}
