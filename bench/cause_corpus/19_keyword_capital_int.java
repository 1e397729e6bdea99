public class Main {
    public static void main(String[] args) {
        Int x = 4;
        System.out.println(x);
    }
}
