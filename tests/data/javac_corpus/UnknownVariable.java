// expect-line: 5
public class UnknownVariable {
    public static void main(String[] args) {
        int sum = 0;
        summ = sum + 1;
        System.out.println(sum);
    }
}
