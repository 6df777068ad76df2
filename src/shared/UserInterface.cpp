/*
 * Supplies a progress notice that shows nothing and never cancels, and joins message texts.
 */
#include "shared/UserInterface.h"

#include "shared/Limits.h"

namespace tarn {

namespace {

class SilentProgress : public ProgressNotice {
public:
    bool update(std::size_t, std::size_t) override { return true; }
};

} // namespace

std::unique_ptr<ProgressNotice> UserInterface::startProgress(const std::string&) {
    return std::make_unique<SilentProgress>();
}

std::string joinMessageTexts(const std::string& text, const std::string& second) {
    std::string joined = text + second;
    // The limit covers both texts together, so a long first one can crowd out the second.
    if (joined.size() > kMaxTextLength) {
        joined.resize(kMaxTextLength);
    }
    return joined;
}

} // namespace tarn
