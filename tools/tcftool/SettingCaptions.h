#pragma once

#include <span>
#include <string_view>

namespace tarn::tcftool {

// The caption a setting has in the editor (on a tab or in a setup dialog), by the name of its
// field in the dump; `diff` names settings by it. Only captions the editor shows word for word
// (without the mnemonic "&"), which a widget test checks; fields without one keep their name.
struct SettingCaption {
    const char* field;
    const char* caption;
};

std::span<const SettingCaption> settingCaptions();
// The caption of the field, or empty when it has none.
std::string_view settingCaption(std::string_view field);

} // namespace tarn::tcftool
