public class Main {
    public static void main(String[] args) {
        String name = "Оля";
        System.out.println("Привет, " + name)
    }
}
