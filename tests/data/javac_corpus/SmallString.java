// expect-line: 5
// expect-cause: «string» пишется с большой буквы: String
public class SmallString {
    public static void main(String[] args) {
        string name = "Оля";
        System.out.println(name);
    }
}
