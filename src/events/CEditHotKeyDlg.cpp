#include "events/CEditHotKeyDlg.h"

#include "events/HotKeyEditing.h"
#include "shared/UserInterface.h"

namespace tarn {

CEditHotKeyDlg::CEditHotKeyDlg(HotKeyRecord& key, const std::vector<HotKeyRecord>& records,
                               std::optional<std::size_t> self, const KeyActionTable& table,
                               char charThenKey, const CommandEntryServices& services)
    : key_(key), copy_(key), records_(records), self_(self), table_(table),
      charThenKey_(charThenKey), controller_(services) {}

void CEditHotKeyDlg::open() {
    controller_.area().fillCommandList();
    controller_.open(copy_.command);
}

std::size_t CEditHotKeyDlg::shownEntry() const {
    return table_.dialogEntryOf(copy_.fixed.getUnsigned(HotKeyRecord::keyWord));
}

std::string CEditHotKeyDlg::charThenKeyLabel() const {
    return HotKeyEditing::charThenKeyLabel(charThenKey_);
}

CEditHotKeyDlg::Enabling CEditHotKeyDlg::enabling(bool charThenKeyTicked) const {
    return {charThenKey_ != '\0', !charThenKeyTicked};
}

std::string CEditHotKeyDlg::sameKeyText(std::size_t entry, std::uint32_t boxBits,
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

void CEditHotKeyDlg::storeKey(std::size_t entry) {
    const std::uint32_t boxes = copy_.fixed.getUnsigned(HotKeyRecord::keyWord);
    copy_.fixed.setUnsigned(HotKeyRecord::keyWord, HotKeyEditing::keyWordOf(table_, entry, boxes));
}

void CEditHotKeyDlg::storeCommand() {
    controller_.store(copy_.command);
}

void CEditHotKeyDlg::commit() {
    key_ = copy_;
}

void CEditHotKeyDlg::help() {
    area().ui().showHelpTopic(kHelpTopic);
}

void CEditHotKeyDlg::close() {
    controller_.close();
}

} // namespace tarn
