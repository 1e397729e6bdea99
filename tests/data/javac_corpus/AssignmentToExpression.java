// expect-line: 6
public class AssignmentToExpression {
    public static void main(String[] args) {
        int a = 2;
        int b = 3;
        a + b = 5;
        System.out.println(a);
    }
}
