// A compile that runs over 20 s ends the service: javac cannot be stopped from outside, and a service stuck in it
// would answer nothing more. The editor starts a new one; the client waiting on it runs the cold javac.
package tolvik.compiling;

import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;
import java.util.concurrent.atomic.AtomicLong;

final class Watchdog {
    // 20 s; a test sets a shorter limit with -Dcompile.service.longest.millis.
    static final long LONGEST_COMPILE_MILLIS = Long.getLong("compile.service.longest.millis", 20_000);
    static final int EXIT_STATUS = 3;

    private static final Map<Long, Long> STARTS = new ConcurrentHashMap<>();
    private static final AtomicLong NEXT = new AtomicLong();

    /** A compile being watched; closing it ends the watch. */
    static final class Watch implements AutoCloseable {
        private final long key;

        private Watch(long key) {
            this.key = key;
        }

        @Override
        public void close() {
            STARTS.remove(key);
        }
    }

    private Watchdog() {
    }

    static Watch start() {
        long key = NEXT.incrementAndGet();
        STARTS.put(key, System.nanoTime());
        return new Watch(key);
    }

    static void begin() {
        Thread thread = new Thread(() -> {
            while (true) {
                try {
                    Thread.sleep(Math.min(500, Math.max(1, LONGEST_COMPILE_MILLIS / 4)));
                } catch (InterruptedException e) {
                    return;
                }
                long now = System.nanoTime();
                for (long start : STARTS.values()) {
                    if ((now - start) / 1_000_000 > LONGEST_COMPILE_MILLIS) {
                        System.err.println(
                            "compile-service: a compile ran over " + LONGEST_COMPILE_MILLIS + " ms; ending");
                        // exit, not halt: the socket is removed on the way out, so that clients go to the cold javac
                        // at once instead of trying a socket nobody listens on.
                        Runtime.getRuntime().exit(EXIT_STATUS);
                    }
                }
            }
        }, "watchdog");
        thread.setDaemon(true);
        thread.start();
    }
}
