//Шаблон 
public class First {
   public static void main(String[] args) {

      //Ваш код 
      System.out.println("Шаблон программы!");
   }
}

