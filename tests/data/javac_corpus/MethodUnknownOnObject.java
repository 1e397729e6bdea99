// expect-line: 7
import java.util.Scanner;

public class MethodUnknownOnObject {
    public static void main(String[] args) {
        Scanner sc = new Scanner(System.in);
        int n = sc.nextint();
        System.out.println(n);
    }
}
