// expect-line: 10
// expect-cause: не хватает «}» для «{» в строке 6
public class MissingBraceAtEnd {
    public static void main(String[] args) {
        int x = 3;
        if (x > 0) {
            System.out.println(x);
        
    }
}
