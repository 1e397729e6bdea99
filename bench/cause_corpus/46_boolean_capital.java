public class Main {
    public static void main(String[] args) {
        boolean ok = True;
        System.out.println(ok);
    }
}
