public class Main {
    public static void main(String[] args) {
        String s = 'да';
        System.out.println(s);
    }
}
