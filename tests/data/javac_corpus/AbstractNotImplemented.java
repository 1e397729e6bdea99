// expect-line: 2
public class AbstractNotImplemented implements Runnable {
    public static void main(String[] args) {
        System.out.println("Привет");
    }
}
