#pragma once

namespace tarn {

// Where a builder's parameter text lives, and so where browse results are merged.
enum class ParameterControl {
    None,
    Field, // the one-line parameter field
    List,  // the editable parameter list
};

} // namespace tarn
