// expect-line: 2
public class Program {
    public static void main(String[] args) {
        System.out.println("Привет");
    }
}
