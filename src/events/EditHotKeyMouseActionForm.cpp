#include "events/EditHotKeyMouseActionForm.h"

#include "events/HotKeyEditing.h"
#include "shared/UserInterface.h"

namespace tarn {

EditHotKeyMouseActionForm::EditHotKeyMouseActionForm(HotKeyRecord& key,
                                                     const std::vector<HotKeyRecord>& records,
                                                     std::optional<std::size_t> self,
                                                     const KeyActionTable& table, char charThenKey,
                                                     const CommandEntryServices& services)
    : key_(key), copy_(key), records_(records), self_(self), table_(table),
      charThenKey_(charThenKey), controller_(services) {}

void EditHotKeyMouseActionForm::open() {
    controller_.area().fillCommandList();
    controller_.open(copy_.command);
}

std::size_t EditHotKeyMouseActionForm::shownEntry() const {
    return table_.dialogEntryOf(copy_.fixed.getUnsigned(HotKeyRecord::keyWord));
}

std::string EditHotKeyMouseActionForm::charThenKeyLabel() const {
    return HotKeyEditing::charThenKeyLabel(charThenKey_);
}

EditHotKeyMouseActionForm::Enabling
EditHotKeyMouseActionForm::enabling(bool charThenKeyTicked) const {
    return {charThenKey_ != '\0', !charThenKeyTicked};
}

std::string EditHotKeyMouseActionForm::sameKeyText(std::size_t entry, std::uint32_t boxBits,
                                                   std::string_view captions) const {
    const std::uint32_t word = HotKeyEditing::keyWordOf(table_, entry, boxBits);
    const std::optional<std::size_t> other =
        HotKeyEditing::findSameBinding(records_, word, captions, self_);
    if (!other) {
        return {};
    }
    return "Already used by " +
           HotKeyEditing::entryDescription(records_[*other], table_, charThenKey_) +
           " for the same windows.";
}

void EditHotKeyMouseActionForm::storeKey(std::size_t entry) {
    const std::uint32_t boxes = copy_.fixed.getUnsigned(HotKeyRecord::keyWord);
    copy_.fixed.setUnsigned(HotKeyRecord::keyWord, HotKeyEditing::keyWordOf(table_, entry, boxes));
}

void EditHotKeyMouseActionForm::storeCommand() {
    controller_.store(copy_.command);
}

void EditHotKeyMouseActionForm::commit() {
    key_ = copy_;
}

void EditHotKeyMouseActionForm::help() {
    area().ui().showHelpTopic(kHelpTopic);
}

void EditHotKeyMouseActionForm::close() {
    controller_.close();
}

} // namespace tarn
