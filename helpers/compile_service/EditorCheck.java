// A check of the text the pupil is typing: javac on the text in memory, the program's folder as its source path and
// class path so that the pupil's other classes are found, no class file written. Answered with javac's diagnostics
// as records and the text javac would have printed.
package tolvik.compiling;

import java.io.IOException;
import java.io.OutputStream;
import java.io.Writer;
import java.net.URI;
import java.nio.charset.StandardCharsets;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Set;
import javax.tools.Diagnostic;
import javax.tools.DiagnosticCollector;
import javax.tools.FileObject;
import javax.tools.ForwardingJavaFileManager;
import javax.tools.JavaCompiler;
import javax.tools.JavaFileManager;
import javax.tools.JavaFileObject;
import javax.tools.SimpleJavaFileObject;
import javax.tools.StandardJavaFileManager;
import javax.tools.StandardLocation;
import com.sun.source.util.JavacTask;

import tolvik.framing.Records;

final class EditorCheck {
    /** A request the service refuses; answered "error". */
    static final class Refused extends Exception {
        private static final long serialVersionUID = 1L;

        Refused(String why) {
            super(why);
        }
    }

    // A check passes the editor's compile options on (javac refuses the ones it does not know), but for the places
    // javac would write to, dropped with their value, and the choice of annotation processing.
    private static final Set<String> DROPPED_WITH_VALUE = Set.of("-d", "-s", "-h");

    /** The text being checked, named as javac run in the folder would name its file. */
    private static final class TextInMemory extends SimpleJavaFileObject {
        private final String name;
        private final String text;

        TextInMemory(Path file, String name, String text) {
            super(file.toUri(), Kind.SOURCE);
            this.name = name;
            this.text = text;
        }

        @Override
        public String getName() {
            return name;
        }

        @Override
        public CharSequence getCharContent(boolean ignoreEncodingErrors) {
            return text;
        }
    }

    /** Where javac would write a class file: nowhere. */
    private static final class Discarded extends SimpleJavaFileObject {
        Discarded(URI place, Kind kind) {
            super(place, kind);
        }

        @Override
        public OutputStream openOutputStream() {
            return OutputStream.nullOutputStream();
        }

        @Override
        public Writer openWriter() {
            return Writer.nullWriter();
        }
    }

    private static final class NothingWritten extends ForwardingJavaFileManager<StandardJavaFileManager> {
        NothingWritten(StandardJavaFileManager files) {
            super(files);
        }

        @Override
        public JavaFileObject getJavaFileForOutput(
            JavaFileManager.Location location, String className, JavaFileObject.Kind kind, FileObject sibling) {
            return new Discarded(URI.create("discarded:///" + className.replace('.', '/') + kind.extension), kind);
        }

        @Override
        public FileObject getFileForOutput(
            JavaFileManager.Location location, String packageName, String relativeName, FileObject sibling) {
            return new Discarded(URI.create("discarded:///" + relativeName), JavaFileObject.Kind.OTHER);
        }
    }

    private final JavaCompiler compiler;

    EditorCheck(JavaCompiler compiler) {
        this.compiler = compiler;
    }

    /** The answer to a "check" or "try" message. */
    byte[] answer(Records.Message request) throws Refused {
        String mode = request.head().field(1);
        if (!mode.equals("parse") && !mode.equals("attribute"))
            throw new Refused("unknown mode " + mode);
        return run(request, mode);
    }

    /** A whole compile of a request's text, class files generated and discarded: the service's warm-up. */
    void warmUp(Records.Message request) throws Refused {
        run(request, "generate");
    }

    private byte[] run(Records.Message request, String mode) throws Refused {
        String id = request.head().field(0);
        Records.Record folderRecord = request.find("folder");
        Records.Record fileRecord = request.find("file");
        Records.Record sourceRecord = request.find("source");
        if (folderRecord == null || fileRecord == null || sourceRecord == null || sourceRecord.blob == null)
            throw new Refused("folder, file and source are needed");
        Path folder = Path.of(folderRecord.blobText());
        if (!FolderPaths.usable(folder))
            throw new Refused("the folder is not absolute");
        FolderPaths paths = new FolderPaths(folder);
        String fileName = fileRecord.blobText();
        Path file;
        try {
            file = paths.resolve(fileName);
        } catch (RuntimeException e) {
            throw new Refused("the file's name is not a path");
        }
        if (!folder.normalize().equals(file.normalize().getParent()))
            throw new Refused("the file is not in the folder");
        List<String> options = options(request.all("option"));
        // A check goes through attribution and flow analysis and stops before generating: the whole compile but for
        // the class files, so that the notes javac gives at its end (unchecked operations…) come as well.
        if (mode.equals("attribute"))
            options.add("-XDshould-stop.ifNoError=FLOW");

        long started = System.nanoTime();
        DiagnosticCollector<JavaFileObject> diagnostics = new DiagnosticCollector<>();
        boolean clean;
        JavacText text;
        List<String[]> words;
        JavaFileObject inMemory = null;
        Watchdog.Watch watch = Watchdog.start();
        try (StandardJavaFileManager files = compiler.getStandardFileManager(null, null, StandardCharsets.UTF_8)) {
            paths.install(files);
            // The folder as the source path and, unless the options name another, as the class path; spelled as the
            // cold javac's default class path ".", so that the folder's other files are named "./Helper.java".
            Path dot = paths.resolve(".");
            files.setLocationFromPaths(StandardLocation.SOURCE_PATH, List.of(dot));
            files.setLocationFromPaths(StandardLocation.CLASS_PATH, List.of(dot));
            inMemory = new TextInMemory(file, fileName, sourceRecord.blobText());
            JavacTask task = (JavacTask) compiler.getTask(
                Writer.nullWriter(), new NothingWritten(files), diagnostics, options, null, List.of(inMemory));
            Object log = JavacText.logOf(task);
            if (mode.equals("parse"))
                task.parse();
            else
                task.call(); // attribute: stopped after flow by the option added above
            // javac puts its own formatter in place when its compiler starts, and the source lines are read while the
            // file manager is open: the words are made here.
            text = JavacText.of(log);
            words = words(text, diagnostics.getDiagnostics());
            clean = diagnostics.getDiagnostics().stream().noneMatch(d -> d.getKind() == Diagnostic.Kind.ERROR);
        } catch (IllegalArgumentException e) {
            throw new Refused("javac refused the options: " + e.getMessage());
        } catch (IOException | RuntimeException e) {
            throw new Refused("javac failed: " + e);
        } finally {
            watch.close();
        }
        long millis = (System.nanoTime() - started) / 1_000_000;

        Records.Writer answer = new Records.Writer();
        answer.record("checked", id, clean ? "0" : "1", Long.toString(millis));
        int errors = 0;
        int warnings = 0;
        StringBuilder printed = new StringBuilder();
        int index = 0;
        for (Diagnostic<? extends JavaFileObject> d : diagnostics.getDiagnostics()) {
            String[] both = words.get(index++);
            printed.append(both[0]).append(System.lineSeparator());
            // Another file's errors (a class of the folder the text uses) are in the output only: their lines and
            // offsets are not the text's.
            if (d.getSource() == null || d.getSource() == inMemory)
                answer.blob("diagnostic", both[1], d.getKind().name(),
                Long.toString(d.getLineNumber() == Diagnostic.NOPOS ? -1 : d.getLineNumber()),
                Long.toString(d.getColumnNumber() == Diagnostic.NOPOS ? -1 : d.getColumnNumber()),
                Long.toString(d.getStartPosition()), Long.toString(d.getEndPosition()),
                d.getCode() == null ? "-" : d.getCode());
            if (d.getKind() == Diagnostic.Kind.ERROR)
                ++errors;
            else if (d.getKind() == Diagnostic.Kind.WARNING || d.getKind() == Diagnostic.Kind.MANDATORY_WARNING)
                ++warnings;
        }
        printed.append(count(errors, "error")).append(count(warnings, "warning"));
        answer.blob("output", paths.printed(printed.toString()));
        return answer.end();
    }

    /** For each diagnostic, what javac prints for it and its message alone. */
    private static List<String[]> words(JavacText text, List<Diagnostic<? extends JavaFileObject>> diagnostics) {
        List<String[]> words = new ArrayList<>();
        for (Diagnostic<? extends JavaFileObject> d : diagnostics) {
            String whole = JavacText.whole(text, d);
            words.add(new String[] {whole, JavacText.message(text, d)});
        }
        return words;
    }

    private static String count(int how, String what) {
        if (how == 0)
            return "";
        return how + " " + what + (how == 1 ? "" : "s") + System.lineSeparator();
    }

    private static List<String> options(List<Records.Record> records) throws Refused {
        List<String> given = new ArrayList<>();
        for (Records.Record record : records)
            given.add(record.blob != null ? record.blobText() : record.field(0));
        List<String> options = new ArrayList<>();
        for (int i = 0; i < given.size(); ++i) {
            String option = given.get(i);
            if (DROPPED_WITH_VALUE.contains(option))
                ++i;
            else if (option.startsWith("-J") || option.startsWith("@"))
                throw new Refused("not an option of a check: " + option);
            else if (!option.startsWith("-proc:"))
                options.add(option);
        }
        // Processors found on the folder's class path would run the pupil's code inside the service.
        options.add("-proc:none");
        return options;
    }
}
