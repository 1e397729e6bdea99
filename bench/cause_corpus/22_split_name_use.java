public class Main {
    public static void main(String[] args) {
        int myCount = 2;
        my Count = myCount + 1;
        System.out.println(myCount);
    }
}
