// expect-line: 7
public class ElseWithoutIf {
    public static void main(String[] args) {
        int x = 4;
        if (x > 3);
            System.out.println("больше");
        else
            System.out.println("меньше");
    }
}
