// expect-line: 6
import java.util.Scanner;

public class UnknownClass {
    public static void main(String[] args) {
        Scaner in = new Scanner(System.in);
        int n = in.nextInt();
        System.out.println(n * 2);
    }
}
