// expect-line: 4
public class GuillemetQuotes {
    public static void main(String[] args) {
        String name = «Вася»;
        System.out.println(name);
    }
}
