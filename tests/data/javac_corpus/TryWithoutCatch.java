// expect-line: 4
public class TryWithoutCatch {
    public static void main(String[] args) {
        try {
            System.out.println(10 / 0);
        }
        System.out.println("конец");
    }
}
