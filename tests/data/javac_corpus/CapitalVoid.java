// expect-line: 6
// expect-cause: «Void» пишется с маленькой буквы: void
public class CapitalVoid {
    public static Void main(String[] args) {
        System.out.println("Привет");
    }
}
