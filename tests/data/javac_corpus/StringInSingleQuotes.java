// expect-line: 5
// expect-cause: строка берётся в двойные кавычки
public class StringInSingleQuotes {
    public static void main(String[] args) {
        String word = 'привет';
        System.out.println(word);
    }
}
