// expect-line: 7
import java.util.Scanner;

public class MissingSemicolon {
    public static void main(String[] args) {
        Scanner in = new Scanner(System.in);
        int x = in.nextInt()
        System.out.println(x + 1);
    }
}
