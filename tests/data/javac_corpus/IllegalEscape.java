// expect-line: 4
public class IllegalEscape {
    public static void main(String[] args) {
        String path = "C:\Users\pupil";
        System.out.println(path);
    }
}
