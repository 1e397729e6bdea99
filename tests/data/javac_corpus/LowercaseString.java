// expect-line: 4
public class LowercaseString {
    public static void main(String[] args) {
        string name = "Маша";
        System.out.println(name);
    }
}
