// Feeds arbitrary bytes to the recording reader, as a file. A refused recording must come as a
// RecordingError naming the file, with no control bytes in its message; a loaded one must keep
// the promises of its format (frames in order, within the end line's count).
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "content/InputRecording.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

// One in-memory file, rewritten for each input.
int File() {
    static const int fd = memfd_create("recording", 0);
    return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int fd = File();
    Check(fd >= 0);
    Check(ftruncate(fd, 0) == 0);
    Check(pwrite(fd, data, size, 0) == static_cast<ssize_t>(size));
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    try {
        const content::InputPlayer player = content::InputPlayer::Load(path);
        Check(player.frames() >= 0 && player.frames() <= content::kMaxRecordedFrames);
        if (player.session()) Check(*player.session() >= 1);
        if (player.document())
            Check(player.document()->size() <= content::kMaxRecordedDocumentBytes);
    } catch (const content::RecordingError& e) {
        const std::string message = e.what();
        Check(message.rfind(path, 0) == 0);
        for (char c : message) Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f);
    }
    return 0;
}
