// expect-line: 9
public class CharAtBeyondEnd {
    public static void main(String[] args) {
        System.out.println(last("кот"));
    }

    static char last(String word) {
        // The pupil's deepest frame is this method, not main.
        return word.charAt(word.length());
    }
}
