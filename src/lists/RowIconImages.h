#pragma once

#include "platform/Platform.h"

namespace tarn {

// The small-icon image list of an item list, as the list's logic sees it: numbered slots that
// hold one picture each. The widgets keep the pictures; tests count what was asked.
class RowIconImages {
public:
    virtual ~RowIconImages() = default;

    // Removes every picture; slot numbers start again from 0.
    virtual void clear() = 0;
    // Puts the small picture of `source` into `slot`, replacing what it held, or into a new
    // slot at the end when `slot` is -1. The slot that now holds it, or -1 when no picture can
    // be had for the source (a slot given keeps no picture then).
    virtual int put(int slot, const IconSource& source) = 0;
};

} // namespace tarn
