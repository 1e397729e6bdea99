// expect-line: 7
import java.util.Scanner;

public class NextIntWithoutBrackets {
    public static void main(String[] args) {
        Scanner sc = new Scanner(System.in);
        int n = sc.nextInt;
        System.out.println(n * 2);
    }
}
