// expect-line: 6
// expect-cause: между строкой и «sum» нет знака
public class StringAndVariableWithoutPlus {
    public static void main(String[] args) {
        int sum = 3 + 4;
        System.out.println("Сумма: " sum);
    }
}
