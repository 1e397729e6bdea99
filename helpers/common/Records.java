// The framing every helper of the editor speaks on its channels (docs/helper-framing.md; the C++ side is
// src/compiling/protocol_records.*): a message is records ended by the line "end"; a record is a line of words whose
// last word may be "#<n>", announcing a blob of n bytes that follows the line, then one LF. Compiled into each
// helper's JAR (cmake/java_helpers.cmake), so that the framing is written once.
package tolvik.framing;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

public final class Records {
    public static final int LONGEST_LINE = 64 * 1024;
    public static final int LARGEST_BLOB = 64 * 1024 * 1024;

    /** A peer that broke the framing: the channel cannot be read any further. */
    public static final class BrokenPeer extends IOException {
        private static final long serialVersionUID = 1L;

        public BrokenPeer(String why) {
            super(why);
        }
    }

    public static final class Record {
        public final String word;
        public final List<String> fields;
        public final byte[] blob; // null when the record has none

        public Record(String word, List<String> fields, byte[] blob) {
            this.word = word;
            this.fields = fields;
            this.blob = blob;
        }

        public String field(int index) {
            return index < fields.size() ? fields.get(index) : "";
        }

        public String blobText() {
            return blob == null ? "" : new String(blob, StandardCharsets.UTF_8);
        }
    }

    public static final class Message {
        public final List<Record> records = new ArrayList<>();

        public Record head() {
            return records.get(0);
        }

        public Record find(String word) {
            for (int i = 1; i < records.size(); ++i)
                if (records.get(i).word.equals(word))
                    return records.get(i);
            return null;
        }

        public List<Record> all(String word) {
            List<Record> found = new ArrayList<>();
            for (int i = 1; i < records.size(); ++i)
                if (records.get(i).word.equals(word))
                    found.add(records.get(i));
            return found;
        }
    }

    private Records() {
    }

    /** The next message; null at the end of the stream between messages. */
    public static Message read(InputStream in) throws IOException {
        Message message = new Message();
        while (true) {
            byte[] line = readLine(in);
            if (line == null) {
                if (message.records.isEmpty())
                    return null;
                throw new BrokenPeer("the stream ended inside a message");
            }
            String text = new String(line, StandardCharsets.UTF_8);
            List<String> words = new ArrayList<>();
            for (String word : text.split(" "))
                if (!word.isEmpty())
                    words.add(word);
            if (words.isEmpty())
                continue;
            if (words.size() == 1 && words.get(0).equals("end")) {
                if (message.records.isEmpty())
                    throw new BrokenPeer("a message without records");
                return message;
            }
            String last = words.get(words.size() - 1);
            byte[] blob = null;
            if (words.size() > 1 && last.startsWith("#")) {
                long size;
                try {
                    size = Long.parseLong(last.substring(1));
                } catch (NumberFormatException e) {
                    throw new BrokenPeer("a blob's length is not a number");
                }
                if (size < 0 || size > LARGEST_BLOB)
                    throw new BrokenPeer("a blob is too large");
                blob = in.readNBytes((int) size);
                if (blob.length != size || in.read() != '\n')
                    throw new BrokenPeer("a blob is cut short or not followed by a line end");
                words.remove(words.size() - 1);
            }
            message.records.add(new Record(words.get(0), List.copyOf(words.subList(1, words.size())), blob));
        }
    }

    private static byte[] readLine(InputStream in) throws IOException {
        ByteArrayOutputStream line = new ByteArrayOutputStream();
        while (true) {
            int b = in.read();
            if (b < 0)
                return line.size() == 0 ? null : line.toByteArray();
            if (b == '\n')
                return line.toByteArray();
            if (line.size() >= LONGEST_LINE)
                throw new BrokenPeer("a record line is too long");
            line.write(b);
        }
    }

    /** A message being written; sent whole by writeTo, so that two threads never mix their records. */
    public static final class Writer {
        private final ByteArrayOutputStream bytes = new ByteArrayOutputStream();

        public Writer record(String word, String... fields) {
            line(word, fields);
            bytes.write('\n');
            return this;
        }

        public Writer blob(String word, byte[] blob, String... fields) {
            line(word, fields);
            write(" #" + blob.length + "\n");
            bytes.writeBytes(blob);
            bytes.write('\n');
            return this;
        }

        public Writer blob(String word, String text, String... fields) {
            return blob(word, text.getBytes(StandardCharsets.UTF_8), fields);
        }

        public byte[] end() {
            write("end\n");
            return bytes.toByteArray();
        }

        private void line(String word, String[] fields) {
            write(word);
            for (String field : fields)
                write(" " + field);
        }

        private void write(String text) {
            bytes.writeBytes(text.getBytes(StandardCharsets.UTF_8));
        }
    }

    public static void send(OutputStream out, byte[] message) throws IOException {
        synchronized (out) {
            out.write(message);
            out.flush();
        }
    }

    public static String describe(Message message) {
        return message.head().word + " " + Arrays.toString(message.head().fields.toArray());
    }
}
