// expect-line: 7
public class EndlessRecursion {
    public static void main(String[] args) {
        System.out.println(count(1));
    }

    static int count(int n) { return count(n + 1) + 1; }
}
