// Paths of a compile run for a caller in another folder: relative names are resolved against that folder, not the
// service's own working folder, and the names javac prints are given back the form they had in the caller's folder.
package tolvik.compiling;

import java.nio.charset.CharacterCodingException;
import java.nio.charset.Charset;
import java.nio.charset.CodingErrorAction;
import java.nio.ByteBuffer;
import java.nio.file.InvalidPathException;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import javax.tools.StandardJavaFileManager;

final class FolderPaths {
    /** How the JVM decodes its arguments and file names (the locale's codeset). */
    static final Charset FILE_NAMES = charsetOf("sun.jnu.encoding");
    /** How javac writes to its error stream. */
    static final Charset OUTPUT = charsetOf("native.encoding");

    final Path folder;
    private final Pattern printedPrefix;

    /** folder: absolute, as the caller's getcwd() gave it. */
    FolderPaths(Path folder) {
        this.folder = folder;
        // A resolved name is printed as folder + "/" + the caller's own spelling; it stands at a line's start or after
        // a blank or an opening bracket ("bad source file: ./Helper.java", "[parsing started ...]").
        this.printedPrefix = Pattern.compile("(?m)(^|(?<=[\\s(\\[]))" + Pattern.quote(folder.toString() + "/"));
    }

    /** Whether the folder can be used at all: absolute, not the root (where stripping could not be told apart). */
    static boolean usable(Path folder) {
        return folder.isAbsolute() && folder.getNameCount() > 0;
    }

    /** A name as javac would see it when run in the folder: the relative ones below the folder, not normalised. */
    Path resolve(String first, String... more) {
        Path path = Paths.get(first, more);
        return path.isAbsolute() ? path : folder.resolve(path);
    }

    /**
     * Whether an absolute name points into the folder by its spelling: its printed form would look like a resolved
     * relative name, so the service could not print it as javac does.
     */
    boolean spelledInside(String name) {
        try {
            Path path = Paths.get(name);
            if (!path.isAbsolute())
                return false;
            String text = path.toString();
            return text.equals(folder.toString()) || text.startsWith(folder.toString() + "/");
        } catch (InvalidPathException e) {
            return true;
        }
    }

    void install(StandardJavaFileManager files) {
        files.setPathFactory(this::resolve);
    }

    /** javac's text with the resolved names given back their relative spelling. */
    String printed(String text) {
        return printedPrefix.matcher(text).replaceAll(Matcher.quoteReplacement(""));
    }

    /** Bytes decoded as the JVM decodes its arguments; null when they are not valid in that codeset. */
    static String decodeName(byte[] bytes) {
        try {
            return FILE_NAMES.newDecoder()
                .onMalformedInput(CodingErrorAction.REPORT)
                .onUnmappableCharacter(CodingErrorAction.REPORT)
                .decode(ByteBuffer.wrap(bytes))
                .toString();
        } catch (CharacterCodingException e) {
            return null;
        }
    }

    private static Charset charsetOf(String property) {
        try {
            String name = System.getProperty(property);
            if (name != null)
                return Charset.forName(name);
        } catch (RuntimeException e) {
            // an unknown codeset: the default below
        }
        return Charset.defaultCharset();
    }
}
