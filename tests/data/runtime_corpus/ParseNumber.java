// expect-line: 4
public class ParseNumber {
    public static void main(String[] args) {
        int n = Integer.parseInt("12a");
        System.out.println(n);
    }
}
