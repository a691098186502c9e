package com.skyfare;

import java.io.File;
import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.nio.ByteBuffer;
import java.nio.charset.CharacterCodingException;
import java.nio.charset.CodingErrorAction;
import java.nio.charset.StandardCharsets;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * A strict, bounded reader of JSON documents (the plug-ins' settings files).
 *
 * <p>Strict: exactly one value of RFC 8259 JSON, no comments, no trailing commas, no duplicate
 * keys, no control characters inside strings, no lone surrogates. Bounded: a file may hold at
 * most {@link #MAX_BYTES} bytes and nest {@link #MAX_DEPTH} levels, so a damaged or hostile file
 * costs little. Values come back as {@code Map<String, Object>} (keys in file order), {@code
 * List<Object>}, {@code String}, {@code Double}, {@code Boolean} and {@link #NULL}. Every fault is
 * a {@link Failure} whose message says what and where (line:column).
 */
public final class JsonReader {
    /** Largest file read. */
    public static final int MAX_BYTES = 1 << 20;
    /** Deepest nesting of arrays and objects. */
    public static final int MAX_DEPTH = 64;
    /** JSON's null, so that a map can tell a null value from a missing key. */
    public static final Object NULL = new Object() {
        @Override
        public String toString() {
            return "null";
        }
    };

    /** A document that cannot be read; the message names the fault and its place. */
    public static final class Failure extends Exception {
        private static final long serialVersionUID = 1L;

        public Failure(String message) {
            super(message);
        }
    }

    private final String text;
    private int pos;
    private int depth;

    private JsonReader(String text) {
        this.text = text;
    }

    /** Parses one document. */
    public static Object parse(String text) throws Failure {
        JsonReader reader = new JsonReader(text);
        reader.skipSpace();
        Object value = reader.value();
        reader.skipSpace();
        if (reader.pos < text.length()) throw reader.fail("unexpected text after the value");
        return value;
    }

    /**
     * Reads and parses a UTF-8 file; a missing, unreadable or oversized file is a Failure too, and
     * so is anything that is not a regular file (a FIFO would block the start, a device such as
     * /dev/zero never ends and reports no size).
     */
    public static Object parseFile(Path file) throws Failure {
        byte[] bytes;
        // Plain java.io: the VM has it ready, where the channels behind Files would be loaded
        // and set up first, while the game's first ads call waits.
        File f = file.toFile();
        try {
            if (!f.exists()) throw new Failure("no such file");
            if (!f.isFile()) throw new Failure("not a regular file");
            // Read at most one byte past the limit, whatever size the file claims.
            try (InputStream in = new FileInputStream(f)) {
                bytes = in.readNBytes(MAX_BYTES + 1);
            }
        } catch (IOException e) {
            throw new Failure("cannot read: " + e);
        }
        if (bytes.length > MAX_BYTES) throw new Failure("larger than " + MAX_BYTES + " bytes");
        String text;
        try {
            text = StandardCharsets.UTF_8.newDecoder()
                           .onMalformedInput(CodingErrorAction.REPORT)
                           .onUnmappableCharacter(CodingErrorAction.REPORT)
                           .decode(ByteBuffer.wrap(bytes))
                           .toString();
        } catch (CharacterCodingException e) {
            throw new Failure("not UTF-8 text");
        }
        return parse(text);
    }

    private Object value() throws Failure {
        if (pos >= text.length()) throw fail("unexpected end of text");
        char c = text.charAt(pos);
        switch (c) {
            case '{': return object();
            case '[': return array();
            case '"': return string();
            case 't': return literal("true", Boolean.TRUE);
            case 'f': return literal("false", Boolean.FALSE);
            case 'n': return literal("null", NULL);
            default:
                if (c == '-' || (c >= '0' && c <= '9')) return number();
                throw fail("unexpected character " + describe(c));
        }
    }

    private Map<String, Object> object() throws Failure {
        enter();
        pos++;  // {
        Map<String, Object> map = new LinkedHashMap<>();
        skipSpace();
        if (peek() == '}') {
            pos++;
            depth--;
            return map;
        }
        while (true) {
            skipSpace();
            if (peek() != '"') throw fail("expected a key in double quotes");
            int keyPos = pos;
            String key = string();
            if (map.containsKey(key)) {
                pos = keyPos;
                throw fail("duplicate key " + Json.quote(key));
            }
            skipSpace();
            if (peek() != ':') throw fail("expected ':' after a key");
            pos++;
            skipSpace();
            map.put(key, value());
            skipSpace();
            char c = peek();
            pos++;
            if (c == '}') break;
            if (c != ',') {
                pos--;
                throw fail("expected ',' or '}'");
            }
        }
        depth--;
        return map;
    }

    private List<Object> array() throws Failure {
        enter();
        pos++;  // [
        List<Object> list = new ArrayList<>();
        skipSpace();
        if (peek() == ']') {
            pos++;
            depth--;
            return list;
        }
        while (true) {
            skipSpace();
            list.add(value());
            skipSpace();
            char c = peek();
            pos++;
            if (c == ']') break;
            if (c != ',') {
                pos--;
                throw fail("expected ',' or ']'");
            }
        }
        depth--;
        return list;
    }

    private String string() throws Failure {
        pos++;  // opening quote
        StringBuilder out = new StringBuilder();
        while (true) {
            if (pos >= text.length()) throw fail("unterminated string");
            char c = text.charAt(pos);
            if (c == '"') {
                pos++;
                return out.toString();
            }
            if (c < 0x20) throw fail("control character " + describe(c) + " in a string");
            if (c == '\\') {
                pos++;
                if (pos >= text.length()) throw fail("unterminated string");
                char e = text.charAt(pos);
                switch (e) {
                    case '"': out.append('"'); break;
                    case '\\': out.append('\\'); break;
                    case '/': out.append('/'); break;
                    case 'b': out.append('\b'); break;
                    case 'f': out.append('\f'); break;
                    case 'n': out.append('\n'); break;
                    case 'r': out.append('\r'); break;
                    case 't': out.append('\t'); break;
                    case 'u': out.append(unicodeEscape()); continue;
                    default: throw fail("bad escape \\" + e);
                }
                pos++;
                continue;
            }
            out.append(c);
            pos++;
        }
    }

    // One \\uXXXX (pos on the 'u'), or a surrogate pair of them; leaves pos after the last digit.
    private String unicodeEscape() throws Failure {
        char high = hex4();
        if (Character.isLowSurrogate(high)) throw fail("lone surrogate in \\u escape");
        if (!Character.isHighSurrogate(high)) return String.valueOf(high);
        if (!text.startsWith("\\u", pos)) throw fail("lone surrogate in \\u escape");
        pos++;  // the backslash; hex4 skips the 'u'
        char low = hex4();
        if (!Character.isLowSurrogate(low)) throw fail("lone surrogate in \\u escape");
        return new String(new char[] {high, low});
    }

    private char hex4() throws Failure {
        pos++;  // u
        if (pos + 4 > text.length()) throw fail("short \\u escape");
        int v = 0;
        for (int i = 0; i < 4; i++) {
            int d = Character.digit(text.charAt(pos), 16);
            if (d < 0) throw fail("bad hex digit in \\u escape");
            v = v * 16 + d;
            pos++;
        }
        return (char) v;
    }

    private Double number() throws Failure {
        int start = pos;
        if (peek() == '-') pos++;
        if (peek() == '0') {
            pos++;
        } else if (isDigit(peek())) {
            while (isDigit(peek())) pos++;
        } else {
            throw fail("bad number");
        }
        if (peek() == '.') {
            pos++;
            if (!isDigit(peek())) throw fail("bad number: digits must follow '.'");
            while (isDigit(peek())) pos++;
        }
        if (peek() == 'e' || peek() == 'E') {
            pos++;
            if (peek() == '+' || peek() == '-') pos++;
            if (!isDigit(peek())) throw fail("bad number: digits must follow the exponent");
            while (isDigit(peek())) pos++;
        }
        double v = Double.parseDouble(text.substring(start, pos));
        if (Double.isInfinite(v)) {
            pos = start;
            throw fail("number out of range");
        }
        return v;
    }

    private Object literal(String word, Object value) throws Failure {
        if (!text.startsWith(word, pos)) throw fail("unexpected word");
        pos += word.length();
        return value;
    }

    private void enter() throws Failure {
        if (++depth > MAX_DEPTH) throw fail("nested deeper than " + MAX_DEPTH + " levels");
    }

    private void skipSpace() {
        while (pos < text.length()) {
            char c = text.charAt(pos);
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
            pos++;
        }
    }

    // The character at pos, or 0 at the end (never a valid character there).
    private char peek() {
        return pos < text.length() ? text.charAt(pos) : '\0';
    }

    private static boolean isDigit(char c) {
        return c >= '0' && c <= '9';
    }

    private static String describe(char c) {
        return c >= 0x20 && c < 0x7f ? "'" + c + "'" : String.format("U+%04X", (int) c);
    }

    private Failure fail(String what) {
        int line = 1;
        int column = 1;
        for (int i = 0; i < pos && i < text.length(); i++) {
            if (text.charAt(i) == '\n') {
                line++;
                column = 1;
            } else {
                column++;
            }
        }
        String where = pos >= text.length() ? "end of text" : "line " + line + ", column " + column;
        return new Failure(what + " at " + where);
    }
}
