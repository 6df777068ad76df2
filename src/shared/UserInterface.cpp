/*
 * Joins the two parts of a message without a separator and keeps the first 263 bytes.
 */
#include "shared/UserInterface.h"

#include "shared/Limits.h"

namespace tarn {

std::string joinMessageTexts(const std::string& text, const std::string& second) {
    std::string joined = text + second;
    if (joined.size() > kMaxTextLength) {
        joined.resize(kMaxTextLength);
    }
    return joined;
}

} // namespace tarn
