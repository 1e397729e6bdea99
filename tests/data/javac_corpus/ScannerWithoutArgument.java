// expect-line: 6
import java.util.Scanner;

public class ScannerWithoutArgument {
    public static void main(String[] args) {
        Scanner in = new Scanner();
        int n = in.nextInt();
        System.out.println(n);
    }
}
