// expect-line: 7
// expect-cause: Возможно, вы имели в виду «count»?
public class MisspelledVariable {
    public static void main(String[] args) {
        int count = 0;
        count++;
        cont++;
        System.out.println(count);
    }
}
