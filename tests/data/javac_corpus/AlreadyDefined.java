// expect-line: 5
public class AlreadyDefined {
    public static void main(String[] args) {
        int n = 3;
        int n = 4;
        System.out.println(n);
    }
}
