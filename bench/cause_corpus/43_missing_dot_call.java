public class Main {
    public static void main(String[] args) {
        String w = "слово";
        System.out.println(w length());
    }
}
