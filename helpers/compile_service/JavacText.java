// javac's own words for a diagnostic given to a listener: the formatter javac prints with (simple class names where
// they are unambiguous, "where" clauses), not the plain one a diagnostic's toString and getMessage use. It lives
// inside the compiler module, reached by reflection; the JAR's manifest exports its packages to the service. Without
// them the plain words are used.
package tolvik.compiling;

import java.lang.reflect.Field;
import java.lang.reflect.Method;
import java.util.Locale;
import javax.tools.Diagnostic;
import javax.tools.JavaCompiler;

final class JavacText {
    private final Object formatter;
    private final Method format;
    private final Method formatMessage;

    private JavacText(Object formatter, Method format, Method formatMessage) {
        this.formatter = formatter;
        this.format = format;
        this.formatMessage = formatMessage;
    }

    /** A task's log, taken before the task runs (a task forgets its context when it ends); null when unreachable. */
    static Object logOf(JavaCompiler.CompilationTask task) {
        try {
            Object context = task.getClass().getMethod("getContext").invoke(task);
            Class<?> contextClass = Class.forName("com.sun.tools.javac.util.Context");
            return Class.forName("com.sun.tools.javac.util.Log").getMethod("instance", contextClass)
                .invoke(null, context);
        } catch (ReflectiveOperationException | RuntimeException e) {
            return null;
        }
    }

    /** The formatter javac printed with, taken after the task ran (its compiler puts it in place); null without. */
    static JavacText of(Object log) {
        if (log == null)
            return null;
        try {
            Object formatter = log.getClass().getMethod("getDiagnosticFormatter").invoke(log);
            Class<?> formatterClass = Class.forName("com.sun.tools.javac.api.DiagnosticFormatter");
            return new JavacText(formatter, formatterClass.getMethod("format", Diagnostic.class, Locale.class),
                formatterClass.getMethod("formatMessage", Diagnostic.class, Locale.class));
        } catch (ReflectiveOperationException | RuntimeException e) {
            return null;
        }
    }

    /** What javac prints for the diagnostic (its lines, the source line and the caret). */
    static String whole(JavacText text, Diagnostic<?> diagnostic) {
        return text == null ? diagnostic.toString() : text.apply(text.format, diagnostic, diagnostic.toString());
    }

    /** The diagnostic's message alone; right after whole() of the same diagnostic, which prepares the formatter. */
    static String message(JavacText text, Diagnostic<?> diagnostic) {
        String plain = diagnostic.getMessage(Locale.getDefault());
        return text == null ? plain : text.apply(text.formatMessage, diagnostic, plain);
    }

    private String apply(Method method, Diagnostic<?> diagnostic, String plain) {
        try {
            return (String) method.invoke(formatter, javacsOwn(diagnostic), Locale.getDefault());
        } catch (ReflectiveOperationException | RuntimeException e) {
            return plain;
        }
    }

    // A listener is given javac's diagnostic wrapped; the formatter wants the one inside.
    private static Object javacsOwn(Diagnostic<?> diagnostic) throws ReflectiveOperationException {
        for (Class<?> type = diagnostic.getClass(); type != null; type = type.getSuperclass()) {
            if (type.getName().endsWith("DiagnosticSourceUnwrapper")) {
                Field inside = type.getField("d");
                return inside.get(diagnostic);
            }
        }
        return diagnostic;
    }
}
