// The editor's channel: requests on standard input, answers on standard output, in the order they were asked. Checks
// run one at a time on one thread; a "check" still waiting when a newer one arrives is answered "dropped" (its text
// is already out of date), a "try" is never dropped. The end of standard input ends the service.
package tolvik.compiling;

import java.io.BufferedInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.util.ArrayDeque;
import java.util.Deque;

import tolvik.framing.Records;

final class EditorChannel {
    private static final class Waiting {
        final Records.Message message;
        boolean dropped;

        Waiting(Records.Message message) {
            this.message = message;
        }

        boolean isCheck() {
            return message.head().word.equals("check");
        }
    }

    private final EditorCheck checks;
    private final OutputStream answers;
    private final Deque<Waiting> queue = new ArrayDeque<>();
    private boolean checking; // set once the service is warm

    EditorChannel(EditorCheck checks, OutputStream answers) {
        this.checks = checks;
        this.answers = answers;
    }

    /** Reads the editor's requests until standard input ends, then ends the service. */
    void readFrom(InputStream requests) {
        Thread reader = new Thread(() -> {
            try (InputStream in = new BufferedInputStream(requests)) {
                Records.Message message;
                while ((message = Records.read(in)) != null)
                    enqueue(message);
            } catch (IOException e) {
                System.err.println("compile-service: the editor's channel broke: " + e.getMessage());
            }
            Runtime.getRuntime().exit(0);
        }, "editor requests");
        reader.setDaemon(true);
        reader.start();
    }

    /** Starts answering; requests that came during the warm-up wait until then. */
    void startChecking() {
        Thread worker = new Thread(this::answerInTurn, "editor checks");
        worker.setDaemon(true);
        worker.start();
    }

    private synchronized void enqueue(Records.Message message) {
        Waiting waiting = new Waiting(message);
        if (waiting.isCheck())
            for (Waiting older : queue)
                if (older.isCheck())
                    older.dropped = true;
        queue.addLast(waiting);
        notifyAll();
    }

    private synchronized Waiting next() throws InterruptedException {
        while (queue.isEmpty())
            wait();
        return queue.removeFirst();
    }

    private void answerInTurn() {
        while (true) {
            Waiting waiting;
            try {
                waiting = next();
            } catch (InterruptedException e) {
                return;
            }
            try {
                Records.send(answers, answer(waiting));
            } catch (IOException e) {
                System.err.println("compile-service: cannot answer the editor: " + e.getMessage());
                Runtime.getRuntime().exit(0);
            }
        }
    }

    private byte[] answer(Waiting waiting) {
        Records.Record head = waiting.message.head();
        String id = head.field(0);
        if (waiting.dropped)
            return new Records.Writer().record("dropped", id).end();
        if (!head.word.equals("check") && !head.word.equals("try"))
            return error(id, "unknown request " + head.word);
        try {
            return checks.answer(waiting.message);
        } catch (EditorCheck.Refused e) {
            return error(id, e.getMessage());
        } catch (RuntimeException | StackOverflowError e) {
            return error(id, "javac failed: " + e);
        }
    }

    static byte[] error(String id, String why) {
        return new Records.Writer().blob("error", why, id.isEmpty() ? "-" : id).end();
    }
}
