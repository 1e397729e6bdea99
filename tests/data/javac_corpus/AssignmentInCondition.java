// expect-line: 5
public class AssignmentInCondition {
    public static void main(String[] args) {
        int x = 3;
        if (x = 5) {
            System.out.println("пять");
        }
    }
}
