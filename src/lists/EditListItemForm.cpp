#include "lists/EditListItemForm.h"

#include <algorithm>

#include "foldermenus/IconLookup.h"
#include "lists/ColourChoice.h"
#include "platform/FileNames.h"
#include "shared/TextCase.h"

namespace tarn {

namespace {

constexpr std::array<const char*, 15> kReadyLabels = {
    "*ShortDate",
    "*LongDate",
    "*Time",
    "*TimeSeconds",
    "*ShortDateTime",
    "*DTFormat yy MMMM MMM MM dddd ddd dd HH hh mm ss tt",
    "*Timer label x",
    "*TimerSeconds label x",
    "*Disk label x",
    "*Resources gdi user vmem vkmem pmem pkmem battery",
    "*Clipboard 16",
    "*Variable label x",
    "*Desktop",
    "*DesktopNumber",
    "*Uptime minutes seconds days",
};

int iconIndex(int iconNumber) {
    return iconNumber < 1 ? 0 : iconNumber - 1;
}

} // namespace

std::vector<std::string> EditListItemForm::readyLabels() {
    std::vector<std::string> labels(kReadyLabels.begin(), kReadyLabels.end());
    std::sort(labels.begin(), labels.end());
    return labels;
}

EditListItemForm::EditListItemForm(ListItem& item, const CommandEntryServices& services,
                                   Configuration& config, Platform& platform,
                                   std::string& startCommandText)
    : item_(item), copy_(item), config_(config), platform_(platform),
      startCommandText_(startCommandText), name_(item.label.str()), controller_(services) {
    controller_.area().setNameField(&name_);
}

void EditListItemForm::open(int firstTab) {
    tab_ = firstTab == 1 || firstTab == 2 ? firstTab : 0;
    controller_.area().fillCommandList();
    controller_.open(copy_.commands[static_cast<std::size_t>(tab_)]);
    if (!startCommandText_.empty()) {
        controller_.commandTextEdited(startCommandText_);
        startCommandText_.clear();
    }
}

void EditListItemForm::selectTab(int tab) {
    if (tab < 0 || tab > 2 || tab == tab_) {
        return;
    }
    controller_.store(copy_.commands[static_cast<std::size_t>(tab_)]);
    tab_ = tab;
    controller_.load(copy_.commands[static_cast<std::size_t>(tab_)]);
}

std::string EditListItemForm::shownIconSource() const {
    return parseIconSpec(copy_.iconSpec.view()).source;
}

int EditListItemForm::shownIconNumber() const {
    // The number field holds at most kMaxIconNumber; a larger stored index shows as that.
    return std::min(parseIconSpec(copy_.iconSpec.view()).index, kMaxIconNumber - 1) + 1;
}

std::optional<IconSource> EditListItemForm::previewIcon(std::string_view iconField,
                                                        int iconNumber) {
    // Runs at every key typed into the command field: it must not move the words being typed,
    // nor store into the item what a builder met on the way writes ("*S" on the way to
    // "*Shutdown" is a plain program, which owns the work folder). So the controls go into a
    // scratch copy; the item's commands change only at a tab change and at OK.
    ListItem scratch = copy_;
    controller_.peek(scratch.commands[static_cast<std::size_t>(tab_)]);
    const std::string source = resolveIconSource(scratch, iconField);
    if (source.empty()) {
        return std::nullopt;
    }
    int number = iconIndex(iconNumber);
    int count = 0;
    return lookupIcon(platform_, source, area().separator(), number, count, 1);
}

std::optional<std::string> EditListItemForm::browseIcon(const std::string& iconField) {
    return chosenPathForConfiguration(
        &platform_, area().ui(),
        area().ui().chooseOpenFile("Open", {}, chooserStartPath(&platform_, iconField)));
}

bool EditListItemForm::chooseColour(WordField field) {
    const std::optional<std::uint32_t> chosen =
        tarn::chooseColour(area().ui(), copy_.fixed.getUnsigned(field), config_.customColors);
    if (!chosen) {
        return false;
    }
    copy_.fixed.setUnsigned(field, *chosen);
    return true;
}

bool EditListItemForm::chooseBackgroundColour() {
    return chooseColour(ListItem::backgroundColour);
}

bool EditListItemForm::chooseTextColour() {
    return chooseColour(ListItem::textColour);
}

void EditListItemForm::storeIcon(std::string_view iconField, int iconNumber) {
    copy_.iconSpec = storedIconSpec(copy_.iconSpec.view(), iconField, iconNumber);
}

void EditListItemForm::storeCommand() {
    controller_.store(copy_.commands[static_cast<std::size_t>(tab_)]);
}

void EditListItemForm::commit() {
    item_ = copy_;
}

void EditListItemForm::help() {
    area().ui().showHelpTopic(kHelpTopic);
}

void EditListItemForm::close() {
    controller_.close();
    controller_.area().setNameField(nullptr);
}

std::string storedIconSpec(std::string_view oldSpec, std::string_view iconField, int iconNumber) {
    if (iconField.empty()) {
        return {};
    }
    std::string spec = std::to_string(iconIndex(iconNumber));
    spec += ',';
    spec += iconField;
    return equalsIgnoringCase(spec, oldSpec) ? std::string(oldSpec) : spec;
}

} // namespace tarn
