// expect-line: 4
public class ArrayWithoutSize {
    public static void main(String[] args) {
        int[] marks = new int[];
        marks[0] = 5;
        System.out.println(marks[0]);
    }
}
