#pragma once

#include "config/Configuration.h"

namespace tarn::tcftool {

class DumpSink;

// Walks every record of the configuration into the sink: the header, the custom colours, the
// named fields of the settings blocks (from their fields() tables), the sound rotation, the
// timers, the lists with their items, the hot keys, the schedule entries, the 21 strings and the
// desktops. Every fixed-size record also gives its raw bytes as the writer stores them (with
// the counts filled in), so that fields without a name are visible.
void dumpConfiguration(const Configuration& config, DumpSink& sink);

} // namespace tarn::tcftool
