#pragma once

#include <functional>
#include <string_view>

namespace tarn {

// Where a producer of bytes puts them, piece after piece: a file being written, a string. False
// when the piece could not be taken (a write failed); the producer then stops.
using ByteSink = std::function<bool(std::string_view)>;

} // namespace tarn
