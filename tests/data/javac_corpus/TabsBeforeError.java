// expect-line: 4
public class TabsBeforeError {
	public static void main(String[] args) {
		int x = "a" - 1;
	}
}
