// expect-line: 5
public class SeveralErrors {
    public static void main(String[] args) {
        int total = 0;
        for (int i = 0; i < 10; i++) totl += i;
        String s = total;
        System.out.println(s.size());
    }
}
