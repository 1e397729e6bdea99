// expect-line: 6
// expect-cause: Возможно, вы имели в виду «число»?
public class NameCase {
    public static void main(String[] args) {
        int число = 5;
        System.out.println(Число);
    }
}
