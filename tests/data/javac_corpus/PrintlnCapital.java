// expect-line: 5
// expect-cause: «Println» — возможно, «println»?
public class PrintlnCapital {
    public static void main(String[] args) {
        System.out.Println("Привет");
    }
}
