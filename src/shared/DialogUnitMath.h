#pragma once

namespace tarn {

// Layouts are given in dialog units: a quarter of the font's average character width across,
// an eighth of its height down. Rounded as the window system's MulDiv rounds.
inline int mulDivRounded(int value, int numerator, int denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : -((-product + half) / denominator));
}

inline int dialogUnitsToPixelsX(int units, int baseWidth) {
    return mulDivRounded(units, baseWidth, 4);
}
inline int dialogUnitsToPixelsY(int units, int baseHeight) {
    return mulDivRounded(units, baseHeight, 8);
}

// The base width from the width of "A".."Z" "a".."z" in the dialog font: (w / 26 + 1) / 2.
inline int dialogBaseWidth(int alphabetWidth) {
    return (alphabetWidth / 26 + 1) / 2;
}

} // namespace tarn
