// expect-line: 5
public class CatchWithoutTry {
    public static void main(String[] args) {
        int x = 5;
        catch (Exception e) {
            System.out.println(e);
        }
    }
}
