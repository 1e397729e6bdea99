// expect-line: 4
public class IncompatibleTypes {
    public static void main(String[] args) {
        int age = "двенадцать";
        System.out.println(age);
    }
}
