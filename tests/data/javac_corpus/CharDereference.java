// expect-line: 5
public class CharDereference {
    public static void main(String[] args) {
        char c = 'д';
        if (c.equals('а'))
            System.out.println("а");
    }
}
