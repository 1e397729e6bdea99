// expect-line: 4
public class ConstructorArguments {
    public static void main(String[] args) {
        Point p = new Point(3);
        System.out.println(p.x);
    }
}

class Point {
    int x;
    int y;

    Point(int x, int y) {
        this.x = x;
        this.y = y;
    }
}
