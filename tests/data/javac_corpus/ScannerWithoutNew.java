// expect-line: 6
import java.util.Scanner;

public class ScannerWithoutNew {
    public static void main(String[] args) {
        Scanner sc = Scanner(System.in);
        int n = sc.nextInt();
        System.out.println(n);
    }
}
