#include <gtest/gtest.h>

#include <functional>

#include "events/HotKeyEditing.h"
#include "events/KeyMouseForm.h"

namespace tarn {
namespace {

HotKeyRecord keyOf(std::uint32_t word, const char* command, const char* captions = "") {
    HotKeyRecord key;
    key.fixed.setUnsigned(HotKeyRecord::keyWord, word);
    key.command.commandText = command;
    key.windowCaptions = captions;
    return key;
}

std::uint32_t wordOf(const HotKeyRecord& key) {
    return key.fixed.getUnsigned(HotKeyRecord::keyWord);
}

// Answers the dialogs with a script: the edit dialog runs `edit` on the copy and returns its
// answer.
class ScriptedDialogs : public KeyMouseDialogs {
public:
    bool editHotKey(HotKeyRecord& key, std::size_t index, bool isNew) override {
        ++edits;
        lastIndex = index;
        lastNew = isNew;
        return edit ? edit(key) : false;
    }
    bool keyMouseSetup() override { return setup ? setup() : false; }

    std::function<bool(HotKeyRecord&)> edit;
    std::function<bool()> setup;
    int edits = 0;
    std::size_t lastIndex = 0;
    bool lastNew = false;
};

class KeyMouseFormTest : public ::testing::Test {
protected:
    KeyMouseFormTest() : model(config, table) {
        config = Configuration::defaults();
        // In key-word order, as stored.
        config.hotKeys = {keyOf(65, "plain a"), keyOf(112, "f1"), keyOf(0x241, "ctrl a"),
                          keyOf(0x2170, "disabled shift f1")};
        model.setDialogs(&dialogs);
        model.activate();
    }

    std::vector<std::string> column(int c) const {
        std::vector<std::string> texts;
        for (int r = 0; r < model.rowCount(); ++r) {
            texts.push_back(model.cellText(r, c));
        }
        return texts;
    }
    std::vector<std::string> commands() const { return column(HotKeyEditing::CommandColumn); }

    Configuration config;
    KeyActionTable table;
    ScriptedDialogs dialogs;
    KeyMouseForm model;
};

TEST_F(KeyMouseFormTest, RowsFollowTheStoredSortColumnAndItsHeadingClicks) {
    ASSERT_EQ(config.alarm.get(AlarmInfo::keyListSortColumn), 1);
    EXPECT_EQ(commands(),
              (std::vector<std::string>{"plain a", "ctrl a", "f1", "disabled shift f1"}));
    EXPECT_EQ(model.selectedRecord(), -1);

    model.headingClicked(1); // descending
    EXPECT_EQ(config.alarm.get(AlarmInfo::keyListSortColumn), -1);
    EXPECT_EQ(commands(),
              (std::vector<std::string>{"disabled shift f1", "f1", "ctrl a", "plain a"}));
    model.headingClicked(1);
    EXPECT_EQ(commands().front(), "plain a");

    // "Mod" sorts ascending by its padded text, and stays so.
    for (int click = 0; click < 2; ++click) {
        model.headingClicked(0);
        EXPECT_EQ(config.alarm.get(AlarmInfo::keyListSortColumn), 0);
        EXPECT_EQ(commands(),
                  (std::vector<std::string>{"plain a", "f1", "ctrl a", "disabled shift f1"}));
    }
    // Rows remember their records; the selection is a record and survives a new order.
    model.selectRow(2);
    EXPECT_EQ(model.selectedRecord(), 2);
    model.headingClicked(2);
    EXPECT_EQ(model.selectedRecord(), 2);
    EXPECT_EQ(model.selectedRow(), 0); // "ctrl a" first by command
}

TEST_F(KeyMouseFormTest, NewAddsF12AtItsPlaceAndCancelTakesItAway) {
    const std::vector<HotKeyRecord> before = config.hotKeys;
    dialogs.edit = [&](HotKeyRecord& key) {
        EXPECT_EQ(wordOf(key), 123u);
        // The new record is in the list and selected while its dialog is open.
        EXPECT_EQ(config.hotKeys.size(), 5u);
        EXPECT_EQ(model.cellText(model.selectedRow(), HotKeyEditing::KeyColumn), "F12");
        EXPECT_EQ(model.cellText(model.selectedRow(), HotKeyEditing::TargetColumn), "(all)");
        return false;
    };
    EXPECT_TRUE(model.add());
    EXPECT_TRUE(dialogs.lastNew);
    EXPECT_EQ(dialogs.lastIndex, 2u); // after F1 (112), before Ctrl+A (0x241)
    EXPECT_EQ(config.hotKeys, before);
    EXPECT_EQ(model.selectedRecord(), 1); // the one before it, as after a delete

    dialogs.edit = [](HotKeyRecord& key) {
        key.fixed.setUnsigned(HotKeyRecord::keyWord, 0x241);
        key.command.commandText = "newest";
        return true;
    };
    EXPECT_TRUE(model.add());
    ASSERT_EQ(config.hotKeys.size(), 5u);
    // Before the older record on the same key word.
    EXPECT_EQ(config.hotKeys[2].command.commandText, "newest");
    EXPECT_EQ(config.hotKeys[3].command.commandText, "ctrl a");
    EXPECT_EQ(model.selectedRecord(), 2);
}

TEST_F(KeyMouseFormTest, EditMovesTheRecordToItsNewPlaceAndSelectsIt) {
    dialogs.edit = [](HotKeyRecord& key) {
        key.fixed.setUnsigned(HotKeyRecord::keyWord, 0x400 | 123);
        return true;
    };
    model.selectRecord(0);
    EXPECT_TRUE(model.editSelected());
    EXPECT_FALSE(dialogs.lastNew);
    EXPECT_EQ(dialogs.lastIndex, 0u);
    EXPECT_EQ(config.hotKeys[2].command.commandText, "plain a");
    EXPECT_EQ(wordOf(config.hotKeys[2]), 0x47Bu);
    EXPECT_EQ(model.selectedRecord(), 2);
    EXPECT_EQ(model.cellText(model.selectedRow(), HotKeyEditing::KeyColumn), "F12");

    // Cancel on an existing record changes nothing.
    const std::vector<HotKeyRecord> before = config.hotKeys;
    dialogs.edit = [](HotKeyRecord& key) {
        key.command.commandText = "lost";
        return false;
    };
    EXPECT_FALSE(model.edit(1));
    EXPECT_EQ(config.hotKeys, before);
    EXPECT_FALSE(model.edit(-1));
    EXPECT_FALSE(model.edit(99));
}

TEST_F(KeyMouseFormTest, DeleteSelectsTheRecordBeforeAndTheLimitGuardsNew) {
    model.selectRecord(2);
    model.deleteSelected();
    EXPECT_EQ(config.hotKeys.size(), 3u);
    EXPECT_EQ(model.selectedRecord(), 1);
    model.selectRecord(0);
    model.deleteSelected();
    EXPECT_EQ(model.selectedRecord(), 0); // the first, when the first went
    config.hotKeys.resize(1);
    model.activate();
    model.selectRecord(0);
    model.deleteSelected();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.selectedRecord(), -1);
    EXPECT_EQ(model.controls(), (KeyMouseForm::Controls{true, false, false}));

    config.hotKeys.assign(HotKeyEditing::kMaxRecords, keyOf(65, "x"));
    model.activate();
    EXPECT_FALSE(model.controls().add);
    EXPECT_FALSE(model.add());
    EXPECT_EQ(dialogs.edits, 0);
    model.selectRecord(4);
    EXPECT_EQ(model.controls(), (KeyMouseForm::Controls{false, true, true}));
    model.deleteSelected();
    EXPECT_TRUE(model.controls().add);
}

TEST_F(KeyMouseFormTest, SameBindingsAreMarkedBothWaysAndNameEachOther) {
    config.hotKeys.push_back(keyOf(0x241, "ctrl a again"));
    config.hotKeys.push_back(keyOf(0x241, "ctrl a in notepad", "Notepad"));
    config.hotKeys.push_back(keyOf(0x2170, "also disabled"));
    model.activate();
    std::vector<std::string> marked;
    for (int r = 0; r < model.rowCount(); ++r) {
        if (model.sameBindingOfRow(r) >= 0) {
            marked.push_back(model.cellText(r, HotKeyEditing::CommandColumn) + " / " +
                             model.sameBindingText(r));
        } else {
            EXPECT_EQ(model.sameBindingText(r), "");
        }
    }
    EXPECT_EQ(marked,
              (std::vector<std::string>{
                  "ctrl a / The entry c+a \"ctrl a again\" is on the same key and windows.",
                  "ctrl a again / The entry c+a \"ctrl a\" is on the same key and windows."}));
    // Disabling one takes both marks away.
    dialogs.edit = [](HotKeyRecord& key) {
        key.fixed.setUnsigned(HotKeyRecord::keyWord, 0x2241);
        return true;
    };
    model.edit(4);
    for (int r = 0; r < model.rowCount(); ++r) {
        EXPECT_EQ(model.sameBindingOfRow(r), -1) << r;
    }
}

TEST_F(KeyMouseFormTest, SetupRefillsWithTheNewCharacter) {
    config.hotKeys.push_back(keyOf(0x1041, "char then a"));
    model.activate();
    model.headingClicked(0);
    dialogs.setup = [&] {
        config.alarm.set(AlarmInfo::charThenKeyChar, '`');
        return true;
    };
    model.setup();
    bool found = false;
    for (int r = 0; r < model.rowCount(); ++r) {
        found = found || model.cellText(r, HotKeyEditing::ModColumn) == "`+";
    }
    EXPECT_TRUE(found);
}

TEST_F(KeyMouseFormTest, TheFilterShowsMatchingRowsAndOperationsActOnTheRecords) {
    config.hotKeys[1].windowCaptions = "Editor";
    model.activate();
    struct Case {
        const char* text;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"", {"plain a", "ctrl a", "f1", "disabled shift f1"}},
        {"F1", {"f1", "disabled shift f1"}}, // the key's name and the command
        {"edit", {"f1"}},                    // the captions
        {"CTRL", {"ctrl a"}},
        {"c+", {}}, // the modifiers are not looked at
    };
    for (const Case& c : cases) {
        model.setFilter(c.text);
        EXPECT_EQ(commands(), c.shown) << c.text;
    }

    // Row 0 of the filtered list is record 2; deleting it selects record 1, which is hidden.
    model.setFilter("ctrl");
    model.selectRow(0);
    EXPECT_EQ(model.selectedRecord(), 2);
    model.deleteSelected();
    EXPECT_EQ(config.hotKeys.size(), 3u);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.selectedRecord(), -1);

    // An edit that makes the record pass no longer: it is stored, then hidden.
    model.setFilter("f1");
    model.selectRow(1);
    ASSERT_EQ(model.selectedRecord(), 2);
    dialogs.edit = [](HotKeyRecord& key) {
        key.fixed.setUnsigned(HotKeyRecord::keyWord, 0x2141);
        key.command.commandText = "other";
        return true;
    };
    EXPECT_TRUE(model.editSelected());
    EXPECT_EQ(config.hotKeys[2].command.commandText, "other");
    EXPECT_EQ(commands(), (std::vector<std::string>{"f1"}));
    EXPECT_EQ(model.selectedRecord(), -1);

    // New clears the filter first, so the new record shows and is selected.
    dialogs.edit = [&](HotKeyRecord&) {
        EXPECT_EQ(model.filter(), "");
        EXPECT_EQ(model.rowCount(), 4);
        return true;
    };
    EXPECT_TRUE(model.add());
    EXPECT_FALSE(model.filtered());
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.cellText(model.selectedRow(), HotKeyEditing::KeyColumn), "F12");
}

TEST_F(KeyMouseFormTest, ARowIsMarkedWhenTheOtherEntryIsHidden) {
    config.hotKeys.push_back(keyOf(112, "f1 again"));
    model.activate();
    model.setFilter("again");
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.sameBindingOfRow(0), 1);
    EXPECT_EQ(model.sameBindingText(0), "The entry F1 \"f1\" is on the same key and windows.");
}

} // namespace
} // namespace tarn
