// expect-line: 5
public class CannotDereference {
    public static void main(String[] args) {
        int number = 42;
        System.out.println(number.length());
    }
}
