// expect-line: 9
public class DuplicateCase {
    public static void main(String[] args) {
        int day = 2;
        switch (day) {
        case 1:
            System.out.println("Понедельник");
            break;
        case 1:
            System.out.println("Вторник");
            break;
        }
    }
}
