// expect-line: 5
// expect-cause: текст берётся в двойные кавычки: "Привет"
public class CyrillicWithoutQuotes {
    public static void main(String[] args) {
        System.out.println(Привет);
    }
}
