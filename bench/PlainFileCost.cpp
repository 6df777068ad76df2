/*
 * Moves a file's bytes with bare system calls, so that the measured cost is that of the system and
 * the disk. Write and read both loop over partial transfers, and their results let the caller tell
 * a complete transfer from a short one.
 */
#include "PlainFileCost.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

namespace tarn::bench {

bool plainWriteFsync(const std::string& path, std::string_view data) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const char* p = data.data();
    std::size_t left = data.size();
    while (fd >= 0 && left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n <= 0) {
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // The order counts: fsync is reached only with all bytes written, and close can still report
    // an error. Empty data skips the loop and still gives a synced, empty file.
    return fd >= 0 && left == 0 && ::fsync(fd) == 0 && ::close(fd) == 0;
}

std::size_t plainRead(const std::string& path, bool& sizeKnown) {
    sizeKnown = false;
    const int fd = ::open(path.c_str(), O_RDONLY);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        if (fd >= 0) {
            ::close(fd);
        }
        return 0;
    }
    sizeKnown = true;
    const auto size = static_cast<std::size_t>(st.st_size);
    std::unique_ptr<char[]> buffer(new char[size]);
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, buffer.get() + got, size - got);
        if (n <= 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // Keeps the compiler from treating the buffer as unused.
    benchmark::DoNotOptimize(buffer.get());
    return got;
}

std::filesystem::path makeBenchFolder(const std::string& prefix) {
    const char* dir = std::getenv("TARN_BENCH_DIR");
    // The process id keeps benchmarks running at the same time apart.
    const std::filesystem::path folder =
        std::filesystem::path(dir ? dir : std::filesystem::temp_directory_path().string()) /
        (prefix + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace tarn::bench
