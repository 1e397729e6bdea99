// expect-line: 8
public class InnerClassFromMain {
    class Cat {
        String name = "Барсик";
    }

    public static void main(String[] args) {
        Cat cat = new Cat();
        System.out.println(cat.name);
    }
}
