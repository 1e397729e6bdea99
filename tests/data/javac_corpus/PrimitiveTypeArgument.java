// expect-line: 6
import java.util.ArrayList;

public class PrimitiveTypeArgument {
    public static void main(String[] args) {
        ArrayList<int> numbers = new ArrayList<>();
        System.out.println(numbers);
    }
}
