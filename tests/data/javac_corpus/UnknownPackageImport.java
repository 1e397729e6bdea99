// expect-line: 2
import java.utils.Scanner;

public class UnknownPackageImport {
    public static void main(String[] args) {
        System.out.println("Привет");
    }
}
