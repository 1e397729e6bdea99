// expect-line: 4
// expect-cause: «Public» пишется с маленькой буквы: public
public class CapitalPublic {
    Public static void main(String[] args) {
        System.out.println("Привет");
    }
}
