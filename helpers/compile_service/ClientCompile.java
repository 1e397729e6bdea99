// A compile the client asks for in place of a cold javac: javac's own arguments, run as if javac had been started in
// the client's folder with the client's environment, answered with what javac would print and its exit status. What
// the service cannot do exactly as the cold javac would is answered "fallback", and the client runs the real javac.
package tolvik.compiling;

import java.io.IOException;
import java.io.StringWriter;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Locale;
import java.util.Map;
import java.util.Set;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.locks.ReentrantLock;
import java.util.regex.Pattern;
import java.util.zip.ZipFile;
import javax.tools.JavaCompiler;
import javax.tools.JavaFileObject;
import javax.tools.StandardJavaFileManager;

import tolvik.framing.Records;

final class ClientCompile {
    /** The environment variables that change what javac does; the client sends those that are set. */
    static final List<String> VARIABLES = List.of("CLASSPATH", "LANG", "LC_ALL", "LC_MESSAGES", "LC_CTYPE",
        "JAVA_TOOL_OPTIONS", "_JAVA_OPTIONS", "JDK_JAVA_OPTIONS");

    // javac's options the service resolves exactly as the cold javac does. Anything else (@files, -J, class names,
    // module options, processor paths, -verbose, -version, --help…) goes to the cold javac.
    private static final Set<String> FLAGS = Set.of("-g", "-nowarn", "-deprecation", "-parameters", "-Werror",
        "-Xlint", "-proc:none", "-implicit:none", "-implicit:class", "-Xdiags:compact", "-Xdiags:verbose",
        "--enable-preview");
    private static final List<String> FLAG_PREFIXES = List.of("-g:", "-Xlint:");
    private static final Set<String> PATH_OPTIONS = Set.of("-d", "-s", "-h");
    private static final Set<String> SOURCE_PATH_OPTIONS = Set.of("-sourcepath", "--source-path");
    private static final Set<String> CLASS_PATH_OPTIONS = Set.of("-cp", "-classpath", "--class-path");
    private static final Set<String> VALUE_OPTIONS = Set.of("-encoding", "--release", "-source", "--source",
        "-target", "--target", "-Xmaxerrs", "-Xmaxwarns");

    private static final Pattern SOURCELESS_ERROR = Pattern.compile("(?m)^error: ");
    private static final long LONGEST_WAIT_SECONDS = 15;
    // One compile at a time: two at once would share the small heap and the two cores for no gain.
    private static final ReentrantLock ONE_AT_A_TIME = new ReentrantLock();

    static final class Answer {
        final String fallback; // null when compiled
        final byte[] stdout;
        final byte[] stderr;
        final int status;

        private Answer(String fallback, byte[] stdout, byte[] stderr, int status) {
            this.fallback = fallback;
            this.stdout = stdout;
            this.stderr = stderr;
            this.status = status;
        }

        static Answer fallback(String why) {
            return new Answer(why, null, null, -1);
        }

        byte[] message() {
            Records.Writer writer = new Records.Writer();
            if (fallback != null)
                return writer.blob("fallback", fallback).end();
            return writer.blob("stdout", stdout).blob("stderr", stderr).record("exit", Integer.toString(status)).end();
        }
    }

    private final JavaCompiler compiler;

    ClientCompile(JavaCompiler compiler) {
        this.compiler = compiler;
    }

    /** Answers one "compile" message of the client. */
    Answer answer(Records.Message request) {
        Records.Record folderRecord = request.find("folder");
        if (folderRecord == null || folderRecord.blob == null)
            return Answer.fallback("no folder");
        String folderName = FolderPaths.decodeName(folderRecord.blob);
        if (folderName == null)
            return Answer.fallback("the folder's name is not in the locale's codeset");
        Path folder;
        try {
            folder = Path.of(folderName);
        } catch (RuntimeException e) {
            return Answer.fallback("a folder that is not a path");
        }
        if (!FolderPaths.usable(folder) || !Files.isDirectory(folder))
            return Answer.fallback("a folder that cannot be used");
        Map<String, String> environment = new HashMap<>();
        for (Records.Record variable : request.all("env")) {
            String text = variable.blob == null ? "" : FolderPaths.decodeName(variable.blob);
            if (text == null)
                return Answer.fallback("a variable not in the locale's codeset");
            int equals = text.indexOf('=');
            if (equals > 0)
                environment.put(text.substring(0, equals), text.substring(equals + 1));
        }
        List<String> arguments = new ArrayList<>();
        for (Records.Record argument : request.all("arg")) {
            String text = argument.blob == null ? "" : FolderPaths.decodeName(argument.blob);
            if (text == null)
                return Answer.fallback("an argument not in the locale's codeset");
            arguments.add(text);
        }
        String why = environmentDiffers(environment);
        if (why != null)
            return Answer.fallback(why);
        try {
            if (!ONE_AT_A_TIME.tryLock(LONGEST_WAIT_SECONDS, TimeUnit.SECONDS))
                return Answer.fallback("another compile is taking too long");
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            return Answer.fallback("interrupted");
        }
        Watchdog.Watch watch = Watchdog.start();
        try {
            return compile(new FolderPaths(folder), environment, arguments);
        } finally {
            watch.close();
            ONE_AT_A_TIME.unlock();
        }
    }

    /** Why javac would print other words or read other files in the client's environment; null when it would not. */
    static String environmentDiffers(Map<String, String> client) {
        for (String name : List.of("JAVA_TOOL_OPTIONS", "_JAVA_OPTIONS", "JDK_JAVA_OPTIONS"))
            if (client.containsKey(name))
                return name + " is set";
        Map<String, String> own = System.getenv();
        if (!language(locale(client, "LC_MESSAGES")).equals(language(locale(own, "LC_MESSAGES"))))
            return "the locale's language differs";
        if (!codeset(locale(client, "LC_CTYPE")).equals(codeset(locale(own, "LC_CTYPE"))))
            return "the locale's codeset differs";
        return null;
    }

    private static String locale(Map<String, String> environment, String category) {
        for (String name : List.of("LC_ALL", category, "LANG")) {
            String value = environment.get(name);
            if (value != null && !value.isEmpty())
                return value;
        }
        return "C";
    }

    private static String language(String locale) {
        int end = locale.length();
        for (char stop : new char[] {'_', '.', '@'})
            if (locale.indexOf(stop) >= 0)
                end = Math.min(end, locale.indexOf(stop));
        return locale.substring(0, end);
    }

    private static String codeset(String locale) {
        int dot = locale.indexOf('.');
        if (dot < 0)
            return "";
        int at = locale.indexOf('@', dot);
        String set = at < 0 ? locale.substring(dot + 1) : locale.substring(dot + 1, at);
        return set.toLowerCase(Locale.ROOT).replace("-", "").replace("_", "");
    }

    private Answer compile(FolderPaths paths, Map<String, String> environment, List<String> arguments) {
        List<String> options = new ArrayList<>();
        List<Path> sources = new ArrayList<>();
        Set<String> sourceNames = new HashSet<>();
        List<String> classPath = null;
        boolean processorsOff = false;
        for (int i = 0; i < arguments.size(); ++i) {
            String argument = arguments.get(i);
            if (FLAGS.contains(argument) || FLAG_PREFIXES.stream().anyMatch(argument::startsWith)) {
                options.add(argument);
                processorsOff |= argument.equals("-proc:none");
                continue;
            }
            boolean takesPath = PATH_OPTIONS.contains(argument);
            boolean takesClassPath = CLASS_PATH_OPTIONS.contains(argument);
            boolean takesSourcePath = SOURCE_PATH_OPTIONS.contains(argument);
            if (takesPath || takesClassPath || takesSourcePath || VALUE_OPTIONS.contains(argument)) {
                if (i + 1 >= arguments.size())
                    return Answer.fallback("an option without its value");
                String value = arguments.get(++i);
                if (takesPath && (value.isEmpty() || paths.spelledInside(value)))
                    return Answer.fallback("an absolute name inside the folder");
                if (takesSourcePath && entries(paths, value) == null)
                    return Answer.fallback("a source path the service does not resolve");
                if (takesClassPath) {
                    classPath = entries(paths, value);
                    if (classPath == null)
                        return Answer.fallback("a class path the service does not resolve");
                }
                options.add(argument);
                options.add(value);
                continue;
            }
            if (argument.startsWith("-") || argument.startsWith("@") || !argument.endsWith(".java"))
                return Answer.fallback("an argument the service does not resolve: " + argument);
            if (paths.spelledInside(argument) || !sourceNames.add(argument))
                return Answer.fallback("a source file named twice or by an absolute name inside the folder");
            Path source;
            try {
                source = paths.resolve(argument);
            } catch (RuntimeException e) {
                return Answer.fallback("a file name that is not a path");
            }
            if (!Files.isRegularFile(source))
                return Answer.fallback("a source file that javac would not find");
            sources.add(source);
        }
        if (sources.isEmpty())
            return Answer.fallback("no source file");
        if (classPath == null) {
            // The cold javac's class path when none is given: CLASSPATH, else its own folder.
            String variable = environment.getOrDefault("CLASSPATH", ".");
            classPath = entries(paths, variable);
            if (classPath == null)
                return Answer.fallback("a CLASSPATH the service does not resolve");
            options.add(0, "-classpath");
            options.add(1, variable);
        }
        if (!processorsOff) {
            // Annotation processors found on the class path would run the pupil's code inside the service.
            if (processorsOn(paths, classPath))
                return Answer.fallback("annotation processors on the class path");
            options.add("-proc:none");
        }

        StringWriter printed = new StringWriter();
        boolean compiled;
        try (StandardJavaFileManager files = compiler.getStandardFileManager(null, null, null)) {
            paths.install(files);
            Iterable<? extends JavaFileObject> units = files.getJavaFileObjectsFromPaths(sources);
            compiled = compiler.getTask(printed, files, null, options, null, units).call();
        } catch (IllegalArgumentException | IllegalStateException e) {
            return Answer.fallback("javac refused the options: " + e.getMessage());
        } catch (IOException | RuntimeException e) {
            return Answer.fallback("javac failed: " + e);
        }
        String text = printed.toString();
        // Errors of no file (a missing folder, -Werror's "warnings found") end the cold javac with other statuses
        // than 1, which the compiler API does not tell.
        if (!compiled && SOURCELESS_ERROR.matcher(text).find())
            return Answer.fallback("an error of no file");
        return new Answer(null, new byte[0], paths.printed(text).getBytes(FolderPaths.OUTPUT), compiled ? 0 : 1);
    }

    /** A class path's entries; null when one cannot be resolved exactly (empty, a wildcard, absolute inside). */
    private static List<String> entries(FolderPaths paths, String classPath) {
        List<String> entries = new ArrayList<>();
        for (String entry : classPath.split(":", -1)) {
            if (entry.isEmpty() || entry.contains("*") || paths.spelledInside(entry))
                return null;
            entries.add(entry);
        }
        return entries;
    }

    private static boolean processorsOn(FolderPaths paths, List<String> classPath) {
        final String service = "META-INF/services/javax.annotation.processing.Processor";
        for (String entry : classPath) {
            Path place = paths.resolve(entry);
            if (Files.isDirectory(place)) {
                if (Files.exists(place.resolve(service)))
                    return true;
            } else if (Files.isRegularFile(place)) {
                try (ZipFile archive = new ZipFile(place.toFile())) {
                    if (archive.getEntry(service) != null)
                        return true;
                } catch (IOException e) {
                    // not an archive: javac skips it as well
                }
            }
        }
        return false;
    }
}
