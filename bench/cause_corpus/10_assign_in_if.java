public class Main {
    public static void main(String[] args) {
        int mark = 5;
        if (mark = 5) {
            System.out.println("отлично");
        }
    }
}
