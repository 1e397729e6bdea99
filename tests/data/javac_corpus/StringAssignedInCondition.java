// expect-line: 6
// expect-cause: в условии сравнивают знаком ==
public class StringAssignedInCondition {
    public static void main(String[] args) {
        String answer = "да";
        if (answer = "да") {
            System.out.println("согласен");
        }
    }
}
