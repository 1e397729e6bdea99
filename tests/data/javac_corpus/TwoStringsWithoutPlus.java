// expect-line: 5
// expect-cause: две строки соединяются знаком +
public class TwoStringsWithoutPlus {
    public static void main(String[] args) {
        System.out.println("Привет, " "мир");
    }
}
