// expect-line: 5
public class SleepWithoutTry {
    public static void main(String[] args) {
        System.out.println("Ждём...");
        Thread.sleep(1000);
        System.out.println("Готово");
    }
}
