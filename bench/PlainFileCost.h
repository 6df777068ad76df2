#pragma once

// The baselines the benchmarks compare with, and their scratch folder.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace tarn::bench {

// One write() of the data (repeated only if the system writes less), then fsync and close:
// the writer's own file step without the temporary name and the rename. False on any failure.
bool plainWriteFsync(const std::string& path, std::string_view data);

// open, fstat, one read() into an uninitialised buffer of the file's size, close. The bytes
// read; they differ from the file's size only when the read failed or came short.
std::size_t plainRead(const std::string& path, bool& sizeKnown);

// A fresh folder for the benchmark's files, under TARN_BENCH_DIR or the temporary folder.
std::filesystem::path makeBenchFolder(const std::string& prefix);

} // namespace tarn::bench
