// expect-line: 4
public class UnknownMethod {
    public static void main(String[] args) {
        System.out.prinln("Привет");
    }
}
