package com.qlv.events;

import com.skyfare.JsonReader;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;
import java.util.Random;
import java.util.stream.Stream;

/**
 * A mutation fuzzer of the desktop ad network's settings reader (AdSettings.load over the strict
 * JSON reader). It mutates the corpus and the seeds for the given seconds; every input must load
 * or be refused with a JsonReader.Failure that says why. Anything else (another exception, an
 * error such as a stack overflow) is written to the artifacts folder and ends the run with 1.
 * Inputs that load join the corpus. Not coverage-guided: the Java side has no libFuzzer.
 *
 * <p>Arguments: SECONDS CORPUS_DIR ARTIFACTS_DIR SEED_DIR...
 */
public final class AdSettingsFuzz {
    private static final String[] TOKENS = {"{", "}", "[", "]", "\"", ":", ",", "true", "false",
            "null", "0", "-1", "1e999", "-0.0", "1.5", "\\u0000", "\\ud83d", "\\\"", " ", "\n",
            "\"interstitialDelay\"", "\"banner\"", "\"interstitial\"", "\"commercial\"",
            "\"rewardedVideo\"", "\"consent\"", "\"policy\"", "\"sharing\"", "\"internet\"",
            "\"loadDelay\"", "\"fill\"", "\"retryDelay\"", "\"length\"", "\"closableAfter\"",
            "\"width\"", "\"height\"", "\"reward\"", "\"name\"", "\"amount\"", "\"show\"",
            "\"type\"", "\"networks\"", "\"result\"", "\"timeoutSeconds\"", "\"complete\""};
    private static final int MAX_CORPUS = 2000;

    private AdSettingsFuzz() {}

    public static void main(String[] args) throws IOException {
        if (args.length < 3) {
            System.err.println("usage: AdSettingsFuzz SECONDS CORPUS_DIR ARTIFACTS_DIR SEED_DIR...");
            System.exit(2);
        }
        final long seconds = Long.parseLong(args[0]);
        final Path corpus = Paths.get(args[1]);
        final Path artifacts = Paths.get(args[2]);
        Files.createDirectories(corpus);
        Files.createDirectories(artifacts);
        List<byte[]> pool = new ArrayList<>();
        load(corpus, pool);
        for (int i = 3; i < args.length; ++i) {
            if (!args[i].startsWith("-")) load(Paths.get(args[i]), pool);
        }
        if (pool.isEmpty()) pool.add("{}".getBytes(StandardCharsets.UTF_8));
        final long seed = System.nanoTime();
        System.err.println("ads_settings: seed " + seed + ", " + pool.size() + " inputs to start");
        Random random = new Random(seed);
        Path file = Files.createTempFile("ads-settings-fuzz", ".json");
        final long end = System.currentTimeMillis() + seconds * 1000;
        long runs = 0, loaded = 0, refused = 0;
        try {
            while (System.currentTimeMillis() < end) {
                byte[] input = mutate(pool.get(random.nextInt(pool.size())), pool, random);
                Files.write(file, input);
                ++runs;
                try {
                    AdSettings.load(file);
                    ++loaded;
                    if (pool.size() < MAX_CORPUS) {
                        pool.add(input);
                        Files.write(corpus.resolve("loaded-" + Integer.toHexString(
                                java.util.Arrays.hashCode(input))), input);
                    }
                } catch (JsonReader.Failure failure) {
                    ++refused;
                    String message = failure.getMessage();
                    if (message == null || message.isEmpty()) {
                        crash(artifacts, input, new AssertionError("a refusal without a reason"));
                    }
                } catch (Throwable fault) {
                    crash(artifacts, input, fault);
                }
            }
        } finally {
            Files.deleteIfExists(file);
        }
        System.err.println("ads_settings: " + runs + " runs, " + loaded + " loaded, " + refused
                + " refused, no fault");
    }

    private static void load(Path folder, List<byte[]> pool) throws IOException {
        if (!Files.isDirectory(folder)) return;
        try (Stream<Path> files = Files.list(folder)) {
            for (Path p : (Iterable<Path>) files::iterator) {
                if (Files.isRegularFile(p) && Files.size(p) <= JsonReader.MAX_BYTES) {
                    pool.add(Files.readAllBytes(p));
                }
            }
        }
    }

    private static void crash(Path artifacts, byte[] input, Throwable fault) throws IOException {
        Path out = artifacts.resolve("crash-" + Integer.toHexString(java.util.Arrays.hashCode(input)));
        Files.write(out, input);
        System.err.println("ads_settings: fault on " + out + ":");
        fault.printStackTrace();
        System.exit(1);
    }

    private static byte[] mutate(byte[] from, List<byte[]> pool, Random random) {
        byte[] data = from.clone();
        final int steps = 1 + random.nextInt(4);
        for (int s = 0; s < steps; ++s) {
            final int at = data.length == 0 ? 0 : random.nextInt(data.length + 1);
            switch (random.nextInt(6)) {
                case 0: // flip a byte
                    if (data.length > 0) data[Math.min(at, data.length - 1)] ^= (byte) (1 << random.nextInt(8));
                    break;
                case 1: // a random byte in
                    data = splice(data, at, at, new byte[] {(byte) random.nextInt(256)});
                    break;
                case 2: { // a range out
                    final int to = Math.min(data.length, at + 1 + random.nextInt(16));
                    data = splice(data, at, to, new byte[0]);
                    break;
                }
                case 3: // a token in
                    data = splice(data, at, at,
                            TOKENS[random.nextInt(TOKENS.length)].getBytes(StandardCharsets.UTF_8));
                    break;
                case 4: { // a range repeated
                    final int to = Math.min(data.length, at + 1 + random.nextInt(64));
                    byte[] part = java.util.Arrays.copyOfRange(data, at, to);
                    data = splice(data, at, at, part);
                    break;
                }
                default: { // part of another input
                    byte[] other = pool.get(random.nextInt(pool.size()));
                    if (other.length == 0) break;
                    final int a = random.nextInt(other.length);
                    final int b = Math.min(other.length, a + 1 + random.nextInt(256));
                    data = splice(data, at, at, java.util.Arrays.copyOfRange(other, a, b));
                    break;
                }
            }
            if (data.length > JsonReader.MAX_BYTES + 16) data = java.util.Arrays.copyOf(data, 4096);
        }
        return data;
    }

    private static byte[] splice(byte[] data, int from, int to, byte[] part) {
        byte[] out = new byte[data.length - (to - from) + part.length];
        System.arraycopy(data, 0, out, 0, from);
        System.arraycopy(part, 0, out, from, part.length);
        System.arraycopy(data, to, out, from + part.length, data.length - to);
        return out;
    }
}
