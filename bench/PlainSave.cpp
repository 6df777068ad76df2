// The floor of a save with the utility running: the configuration's bytes written into a new
// file in the same folder (FILE.tcf.plain) with one write() and an fsync, as the writer's
// benchmark measures its floor, then one reload message to the utility that uses the file,
// waiting for its answer, as the editor's OK must. Prints "plain save took NANOSECONDS".
//   tarn-plain-save FILE.tcf

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/PosixPlatform.h"
#include "shared/AtomicFile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tarn-plain-save FILE.tcf\n");
        return 2;
    }
    const std::string path = argv[1];
    const std::optional<std::string> bytes = tarn::readWholeFile(path);
    if (!bytes) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return 1;
    }
    const std::string title = "Tarnwick " + std::filesystem::path(path).stem().string();
    tarn::PosixPlatform platform;
    const std::string plain = path + ".plain";
    ::unlink(plain.c_str());

    const auto start = std::chrono::steady_clock::now();
    const int fd = ::open(plain.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 ||
        ::write(fd, bytes->data(), bytes->size()) != static_cast<ssize_t>(bytes->size()) ||
        ::fsync(fd) != 0 || ::close(fd) != 0) {
        std::fprintf(stderr, "cannot write %s\n", plain.c_str());
        return 1;
    }
    const tarn::WindowHandle main = platform.findWindow(tarn::kMainWindowClass, title);
    if (main == tarn::kNoWindow || !platform.sendMessage(main, tarn::msg::kReload, 0, 0)) {
        std::fprintf(stderr, "no answer from the utility \"%s\"\n", title.c_str());
        return 1;
    }
    const auto took = std::chrono::steady_clock::now() - start;
    ::unlink(plain.c_str());
    std::printf(
        "plain save took %lld\n",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(took).count()));
    return 0;
}
