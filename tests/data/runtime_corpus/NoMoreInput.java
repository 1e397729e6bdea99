// expect-line: 7
import java.util.Scanner;

public class NoMoreInput {
    public static void main(String[] args) {
        Scanner sc = new Scanner("");
        String line = sc.nextLine();
        System.out.println(line);
    }
}
