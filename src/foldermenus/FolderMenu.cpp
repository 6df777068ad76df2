/*
 * Puts an entry's mnemonic before its label; the length limit applies only to texts with one.
 */
#include "foldermenus/FolderMenu.h"

namespace tarn {

std::string FolderMenu::Item::text() const {
    if (mnemonic == '\0') {
        return label;
    }
    std::string text = std::string("&") + mnemonic + ": " + label;
    if (text.size() > kMaxMnemonicText) {
        text.resize(kMaxMnemonicText);
    }
    return text;
}

} // namespace tarn
