// expect-line: 3
public class OverrideNothing {
    @Override
    public String tostring() {
        return "объект";
    }

    public static void main(String[] args) {
        System.out.println(new OverrideNothing());
    }
}
