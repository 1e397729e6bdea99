// expect-line: 7
import java.io.BufferedReader;
import java.io.FileReader;

public class FileReaderWithoutTry {
    public static void main(String[] args) {
        BufferedReader in = new BufferedReader(new FileReader("input.txt"));
        System.out.println("Файл открыт");
    }
}
