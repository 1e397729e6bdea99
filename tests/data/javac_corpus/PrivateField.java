// expect-line: 5
public class PrivateField {
    public static void main(String[] args) {
        Counter counter = new Counter();
        counter.count = 10;
        System.out.println(counter.count);
    }
}

class Counter {
    private int count;
}
