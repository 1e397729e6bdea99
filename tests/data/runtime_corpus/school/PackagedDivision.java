// expect-line: 7
package school;

public class PackagedDivision {
    public static void main(String[] args) {
        int zero = args.length;
        System.out.println(100 % zero);
    }
}
