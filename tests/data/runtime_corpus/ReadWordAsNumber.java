// expect-line: 8
import java.util.Scanner;

public class ReadWordAsNumber {
    public static void main(String[] args) {
        Scanner sc = new Scanner("пять");
        // The deepest frame of the pupil's file lies under the JDK's frames of Scanner.
        int n = sc.nextInt();
        System.out.println(n);
    }
}
