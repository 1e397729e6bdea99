public class Main throws Exception {
    public static void main(String[] args) {
        System.out.println("ok");
    }
}
