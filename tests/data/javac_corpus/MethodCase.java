// expect-line: 7
// expect-cause: «nextint» — возможно, «nextInt»?
public class MethodCase {
    public static void main(String[] args) {
        java.util.Scanner sc = new java.util.Scanner(System.in);
        int n;
        n = sc.nextint();
        System.out.println(n);
    }
}
