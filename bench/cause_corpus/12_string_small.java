public class Main {
    public static void main(String[] args) {
        string word = "кот";
        System.out.println(word);
    }
}
