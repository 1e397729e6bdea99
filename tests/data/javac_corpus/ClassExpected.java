// expect-line: 7
public class ClassExpected {
    public static void main(String[] args) {
        System.out.println("Привет");
    }
}
}
