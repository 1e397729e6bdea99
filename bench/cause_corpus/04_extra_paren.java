public class Main {
    public static void main(String[] args) {
        int s = (3 + 4));
        System.out.println(s);
    }
}
