// The framing of the editor's line protocol (docs/debugger-protocol.md): records of UTF-8 text, each ended by LF, a
// blob as the last field's length followed by that many bytes and an LF, and a message ended by the line "end".
package tolvik.debugger;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;

final class Protocol {
    private Protocol() {
    }

    /** One record: its words, and its blob when the record carries one. */
    static final class Record {
        final String[] words;
        final String blob;

        Record(String[] words, String blob) {
            this.words = words;
            this.blob = blob;
        }

        String word(int i) {
            return i < words.length ? words[i] : "";
        }
    }

    /** Records that take a blob: the editor's commands that name a file. */
    private static boolean takesBlob(String word) {
        return word.equals("break") || word.equals("clear");
    }

    /** The next message's records, or null at the end of the input. */
    static List<Record> readMessage(InputStream in) throws IOException {
        List<Record> records = new ArrayList<>();
        while (true) {
            String line = readLine(in);
            if (line == null)
                return null;
            if (line.equals("end"))
                return records;
            String[] words = line.split(" ");
            String blob = null;
            if (takesBlob(words[0]) && words.length > 1) {
                int length = Integer.parseInt(words[words.length - 1]);
                byte[] bytes = in.readNBytes(length);
                if (bytes.length < length || in.read() < 0)
                    return null;
                blob = new String(bytes, StandardCharsets.UTF_8);
            }
            records.add(new Record(words, blob));
        }
    }

    private static String readLine(InputStream in) throws IOException {
        ByteArrayOutputStream line = new ByteArrayOutputStream();
        while (true) {
            int c = in.read();
            if (c < 0)
                return null;
            if (c == '\n')
                return line.toString(StandardCharsets.UTF_8);
            line.write(c);
        }
    }

    /** A message being written: records, then send() adds "end" and writes it whole. */
    static final class Message {
        private final ByteArrayOutputStream bytes = new ByteArrayOutputStream();

        Message record(String line) {
            bytes.writeBytes((line + "\n").getBytes(StandardCharsets.UTF_8));
            return this;
        }

        Message record(String line, String blob) {
            byte[] data = blob.getBytes(StandardCharsets.UTF_8);
            record(line + " " + data.length);
            bytes.writeBytes(data);
            bytes.write('\n');
            return this;
        }

        void send(OutputStream out) {
            record("end");
            synchronized (out) {
                try {
                    bytes.writeTo(out);
                    out.flush();
                } catch (IOException e) {
                    // The editor has gone; its end of standard input ends this helper.
                }
            }
        }
    }
}
