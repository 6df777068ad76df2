#pragma once

#include <QIcon>

namespace tarn {

// The small images of the command-entry buttons. There are no icon files: each image is drawn
// at 16 x 16 (and twice that for dense screens) on first use and kept until the application
// ends.
class CommandEntryIcons {
public:
    enum class Kind {
        StartMenu, // a folder with a window
        Browse,    // the one image of every "..." button: an open folder
        Copy,      // two pages
        Paste,     // a clipboard
    };

    static constexpr int kSize = 16;

    static QIcon icon(Kind kind);
};

} // namespace tarn
