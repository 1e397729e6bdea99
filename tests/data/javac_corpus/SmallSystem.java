// expect-line: 5
// expect-cause: «system» пишется с большой буквы: System
public class SmallSystem {
    public static void main(String[] args) {
        system.out.println("Привет");
    }
}
