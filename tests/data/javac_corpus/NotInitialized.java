// expect-line: 5
public class NotInitialized {
    public static void main(String[] args) {
        int count;
        count = count + 1;
        System.out.println(count);
    }
}
