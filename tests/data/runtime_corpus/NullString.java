// expect-line: 5
public class NullString {
    public static void main(String[] args) {
        String s = null;
        System.out.println(s.length());
    }
}
