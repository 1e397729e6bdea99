// expect-line: 5
// expect-cause: текст берётся в двойные кавычки: "Hello world"
public class WordsWithoutQuotes {
    public static void main(String[] args) {
        System.out.println(Hello world);
    }
}
