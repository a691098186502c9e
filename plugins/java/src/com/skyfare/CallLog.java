package com.skyfare;

import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.OutputStream;
import java.io.UncheckedIOException;
import java.nio.charset.StandardCharsets;
import java.util.Map;

/**
 * The JSON-lines record the desktop plug-ins keep of what crosses them, one file per plug-in in
 * the data dir.
 *
 * <p>A call is written as {@code {"method": "<method name>", "args": [<arguments in call
 * order>]}} (values as {@link Json#appendValue} writes them), a message sent back to the native
 * side as {@code {"message": "<handler name>", "arg": "<text>"}}. The data dir is the system
 * property {@code skyfare.dataDir} (set by the native side when it starts the VM), read on every
 * line; without it the working directory is used. Each line is written and closed before the
 * method returns, so nothing is lost when the process ends abruptly.
 */
public final class CallLog {
    /** System property naming the folder the files are kept in. */
    public static final String DATA_DIR_PROPERTY = "skyfare.dataDir";

    private CallLog() {}

    /** The file of that name in the data dir, as the next line would go to it. */
    public static File file(String fileName) {
        String dir = System.getProperty(DATA_DIR_PROPERTY);
        return new File(dir == null || dir.isEmpty() ? "." : dir, fileName);
    }

    /** Appends the line of one call; UncheckedIOException when the file cannot be written. */
    public static void call(String fileName, String method, Object... args) {
        callWithData(fileName, method, null, args);
    }

    /**
     * Like {@link #call}, with a member {@code "customData"} after the arguments when customData
     * is not null: what the plug-in sends along with the call.
     */
    public static void callWithData(
            String fileName, String method, Map<String, String> customData, Object... args) {
        StringBuilder line = new StringBuilder(64);
        line.append("{\"method\": ");
        Json.appendString(line, method);
        line.append(", \"args\": [");
        for (int i = 0; i < args.length; i++) {
            if (i > 0) line.append(", ");
            Json.appendValue(line, args[i]);
        }
        line.append("]");
        if (customData != null) {
            line.append(", \"customData\": ");
            Json.appendValue(line, customData);
        }
        line.append("}\n");
        append(fileName, line.toString());
    }

    /** Appends the line of one message sent back; throws UncheckedIOException like call. */
    public static void message(String fileName, String handler, String text) {
        StringBuilder line = new StringBuilder(64);
        line.append("{\"message\": ");
        Json.appendString(line, handler);
        line.append(", \"arg\": ");
        Json.appendString(line, text == null ? "" : text);
        line.append("}\n");
        append(fileName, line.toString());
    }

    // One writer at a time, so lines from several threads never interleave.
    private static synchronized void append(String fileName, String line) {
        File file = file(fileName);
        File dir = file.getAbsoluteFile().getParentFile();
        if (dir != null && !dir.isDirectory() && !dir.mkdirs() && !dir.isDirectory()) {
            throw new UncheckedIOException(new IOException("cannot create " + dir));
        }
        try (OutputStream out = new FileOutputStream(file, true)) {
            out.write(line.getBytes(StandardCharsets.UTF_8));
            out.flush();
        } catch (IOException e) {
            throw new UncheckedIOException(e);
        }
    }
}
