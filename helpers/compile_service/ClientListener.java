// The socket the compile client talks to: a Unix socket in the editor's private runtime folder. Only processes of
// the service's own user are answered; any other connection is closed without a word, so that no other user can make
// the service read or write the pupil's files. One request per connection.
package tolvik.compiling;

import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.net.StandardProtocolFamily;
import java.net.UnixDomainSocketAddress;
import java.nio.channels.Channels;
import java.nio.channels.ServerSocketChannel;
import java.nio.channels.SocketChannel;
import java.nio.file.Files;
import java.nio.file.LinkOption;
import java.nio.file.Path;
import java.nio.file.attribute.PosixFilePermissions;
import java.nio.file.attribute.UserPrincipal;
import jdk.net.ExtendedSocketOptions;
import jdk.net.UnixDomainPrincipal;

import tolvik.framing.Records;

final class ClientListener {
    private static final int SOCKET_TYPE_BITS = 0170000;
    private static final int SOCKET_TYPE = 0140000;

    private final Path socket;
    private final ClientCompile compiles;
    private ServerSocketChannel server;
    private UserPrincipal ownUser;

    ClientListener(Path socket, ClientCompile compiles) {
        this.socket = socket;
        this.compiles = compiles;
    }

    /** Removes a socket left by a service that died; anything else of that name is left alone (and binding fails). */
    void removeStale() throws IOException {
        if (!Files.exists(socket, LinkOption.NOFOLLOW_LINKS))
            return;
        Object mode = Files.getAttribute(socket, "unix:mode", LinkOption.NOFOLLOW_LINKS);
        if (mode instanceof Integer && (((Integer) mode) & SOCKET_TYPE_BITS) == SOCKET_TYPE)
            Files.delete(socket);
    }

    void bind() throws IOException {
        server = ServerSocketChannel.open(StandardProtocolFamily.UNIX);
        server.bind(UnixDomainSocketAddress.of(socket));
        Files.setPosixFilePermissions(socket, PosixFilePermissions.fromString("rw-------"));
        ownUser = Files.getOwner(socket, LinkOption.NOFOLLOW_LINKS);
        Runtime.getRuntime().addShutdownHook(new Thread(() -> {
            try {
                Files.deleteIfExists(socket);
            } catch (IOException e) {
                // the editor's runtime folder is cleaned when the session ends
            }
        }));
    }

    void start() {
        Thread acceptor = new Thread(this::acceptAll, "client connections");
        acceptor.setDaemon(true);
        acceptor.start();
    }

    private void acceptAll() {
        while (true) {
            SocketChannel connection;
            try {
                connection = server.accept();
            } catch (IOException e) {
                System.err.println("compile-service: the socket broke: " + e.getMessage());
                return;
            }
            Thread thread = new Thread(() -> serve(connection), "client compile");
            thread.setDaemon(true);
            thread.start();
        }
    }

    private void serve(SocketChannel connection) {
        try (connection) {
            UnixDomainPrincipal peer = connection.getOption(ExtendedSocketOptions.SO_PEERCRED);
            if (peer == null || !peer.user().equals(ownUser))
                return;
            InputStream in = Channels.newInputStream(connection);
            OutputStream out = Channels.newOutputStream(connection);
            Records.Message request = Records.read(in);
            if (request == null)
                return;
            Records.Record head = request.head();
            byte[] answer;
            if (head.word.equals("compile") && head.field(0).equals("1"))
                answer = compiles.answer(request).message();
            else
                answer = EditorChannel.error(head.field(0), "unknown request " + Records.describe(request));
            Records.send(out, answer);
        } catch (IOException | RuntimeException e) {
            // the client went away or broke the framing: it runs the cold javac if it still needs the result
        }
    }
}
