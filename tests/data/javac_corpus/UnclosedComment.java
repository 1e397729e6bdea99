// expect-line: 4
public class UnclosedComment {
    public static void main(String[] args) {
        /* Печатаем приветствие
        System.out.println("Привет");
    }
}
