// expect-line: 4
public class PackageTypo {
    public static void main(String[] args) {
        Sytem.out.println("Привет");
    }
}
