// expect-line: 6
// expect-cause: больше или равно пишется >=
public class GreaterOrEqualReversed {
    public static void main(String[] args) {
        int x = 7;
        if (x => 5) {
            System.out.println("не меньше пяти");
        }
    }
}
