public class Main {
    public static void main(String[] args) {
        int m = Math,max(3, 9);
        System.out.println(m);
    }
}
