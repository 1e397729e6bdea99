// expect-line: 6
public class NonStaticVariable {
    int counter = 0;

    public static void main(String[] args) {
        counter++;
    }
}
