public class Main {
    public static void main(String[] args) {
        int age = 12;
        System.out.println("Мне " age);
    }
}
