#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "lists/ListModel.h"

namespace tarn {

// The rules of the "Command list properties", "New command list" and tool tip setup dialogs
// that do not depend on widgets.

// The Position drop-down, by the index stored at header offset 32.
inline constexpr std::array<const char*, 20> kBarPositions = {
    "Floating",
    "Locked",
    "Left caption",
    "Middle caption",
    "Right caption",
    "Left screen bar",
    "Top screen bar",
    "Right screen bar",
    "Bottom screen bar",
    "Taskbar",
    "Taskbar (no start)",
    "Fixed top right",
    "Fixed top right offset",
    "Fixed top center",
    "Fixed top left",
    "Fixed center left",
    "Fixed bottom left",
    "Fixed bottom center",
    "Fixed bottom right",
    "Fixed right center",
};

// The "Hide after" drop-down: milliseconds, "no" for no hiding.
inline constexpr std::array<const char*, 11> kHideDelays = {
    "no", "500", "1000", "1500", "2000", "2500", "3000", "4000", "5000", "7500", "10000",
};

// The "Show if bump" drop-down, by the edge stored at header offset 42.
inline constexpr std::array<const char*, 5> kBumpEdges = {
    "None", "Left screen", "Right screen", "Top screen", "Bottom screen",
};
inline constexpr int kBumpNone = 0;
inline constexpr int kBumpLeftScreen = 1;

// The offsets apply to the caption and screen-bar positions.
bool offsetsEnabled(int position);
// A bar hides only where it floats, is locked or sits at a fixed place.
bool hideAfterEnabled(int position);
// A taskbar takes its size from the taskbar.
bool barSizeEnabled(int position);

// The "Show if bump" edge after the "Hide after" drop-down closed on entry `hideDelayIndex`: a
// bar that hides must come back somehow, so a delay with no edge gets the left screen edge.
int bumpAfterHideChosen(int hideDelayIndex, int bump);

// The bits of flag word A that no control of the properties dialog shows; its store keeps
// them and rebuilds every other bit. "Show as bar" (0x80) is among them: the Command Lists tab
// owns it, and an Apply from inside the dialog must not save a shown bar as hidden.
inline constexpr std::uint32_t kKeptListFlagsA = CommandList::kShowAsBar | 0x4000 | 0x80000;

// Gradients above this are accepted and stored as it.
inline constexpr std::int32_t kMaxStoredGradient = 250;

// The message that refuses a list name; empty for ListNameProblem::None.
std::string listNameMessage(ListNameProblem problem);
inline constexpr const char* kNameBlank = "Script name cannot be blank";
inline constexpr const char* kNameStartsWithStar = "Script name cannot start with an asterisk (*)";
inline constexpr const char* kNameInUse = "Script name is already in use";

// The tool tip line-split character (GlobalSettings offset 504): code 1 means none.
inline constexpr std::uint8_t kNoSplitCharacter = 1;
// What the split character field shows for the stored code: nothing for the codes 0 and 1,
// otherwise the character (codes above 0x7F included).
std::string shownSplitCharacter(std::uint8_t code);
// The code stored for what was typed: its first character, or none when the field is empty or
// the character is a letter, a digit, a blank or a tab.
std::uint8_t storedSplitCharacter(std::string_view typed);

} // namespace tarn
