// expect-line: 5
// expect-cause: в заголовке for части разделяются точкой с запятой «;»
public class ForWithCommas {
    public static void main(String[] args) {
        for (int i = 0, i < 3, i++) {
            System.out.println(i);
        }
    }
}
