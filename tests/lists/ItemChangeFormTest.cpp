#include <gtest/gtest.h>

#include "config/Configuration.h"
#include "lists/ItemChangeForm.h"
#include "shared/NumberValidation.h"
#include "support/ScriptedUserInterface.h"

namespace tarn {
namespace {

using Form = ItemChangeForm;

class ItemChangeFormTest : public ::testing::Test {
protected:
    // What OK composes after opening on `text` and changing nothing.
    std::string reopened(const std::string& text, std::size_t room = 262) {
        std::string buffer = text;
        Form dialog(buffer, room, config, ui);
        EXPECT_TRUE(dialog.ok()) << text;
        return buffer;
    }

    Configuration config = Configuration::defaults();
    test::ScriptedUserInterface ui;
};

TEST_F(ItemChangeFormTest, OpensGrayAndComposesTheFirstItemAlone) {
    std::string text;
    Form dialog(text, 262, config, ui);
    EXPECT_EQ(dialog.hide, Form::kUnchanged);
    EXPECT_EQ(dialog.ownText, Form::kUnchanged);
    EXPECT_EQ(dialog.ownBack, Form::kUnchanged);
    EXPECT_EQ(dialog.textColour, -1);
    EXPECT_EQ(dialog.backColour, -1);
    EXPECT_TRUE(dialog.ok());
    EXPECT_EQ(text, "item 0");
}

TEST_F(ItemChangeFormTest, ComposesThePairsInTheirOrder) {
    std::string text;
    Form dialog(text, 262, config, ui);
    dialog.firstItem = "2";
    dialog.lastItem = "5";
    dialog.listName = "My Bar";
    dialog.save = true;
    dialog.ownText = 1;
    dialog.ownBack = 0;
    dialog.hide = 1;
    dialog.backColour = 0x00FF00;
    dialog.textColour = -16777216;
    dialog.newText = "Go now";
    EXPECT_TRUE(dialog.ok());
    EXPECT_EQ(text, "item 2 list \"My Bar\" item2 5 save 1 owntext 1 ownback 0 hide 1 colorback "
                    "65280 colortext -16777216 text \"Go now\"");
    // Read back, the same controls.
    Form again(text, 262, config, ui);
    EXPECT_EQ(again.firstItem, "2");
    EXPECT_EQ(again.lastItem, "5");
    EXPECT_EQ(again.listName, "My Bar");
    EXPECT_TRUE(again.save);
    EXPECT_EQ(again.ownText, 1);
    EXPECT_EQ(again.ownBack, 0);
    EXPECT_EQ(again.hide, 1);
    EXPECT_EQ(again.backColour, 0x00FF00);
    EXPECT_EQ(again.textColour, -16777216);
    EXPECT_EQ(again.newText, "Go now");
}

TEST_F(ItemChangeFormTest, ReadsPairsInAnyOrderAndCase) {
    struct Case {
        const char* text;
        const char* composed;
    };
    for (const Case& c : {
             Case{"item 3 list \"Main\" hide 1", "item 3 list \"Main\" hide 1"},
             Case{"HIDE 0 List Main ITEM 3", "item 3 list \"Main\" hide 0"},
             Case{"item 2 item2 2", "item 2 list \"\""}, // no range of one item
             Case{"item 0 list Main item2 4", "item 0 item2 4"},
             Case{"owntext 5 ownback 1", "item 0 ownback 1"}, // 5 is no state: gray
             Case{"save 0 save 1", "item 0 save 1"},
             Case{"color 3 item 1 junk", "item 1 list \"\""}, // unknown pairs are left out
             Case{"  item   7  ", "item 7 list \"\""},
         }) {
        EXPECT_EQ(reopened(c.text), c.composed) << c.text;
    }
}

// Before, reading stopped at the first empty word, and confirming dropped every later pair.
TEST_F(ItemChangeFormTest, AnEmptyValueDoesNotEndTheReading) {
    EXPECT_EQ(reopened("item 4 list \"\" hide 1 text \"\" colortext 255"),
              "item 4 list \"\" hide 1 colortext 255");
    EXPECT_EQ(reopened("text \"\" item 9 list \"B\""), "item 9 list \"B\"");
}

TEST_F(ItemChangeFormTest, ColoursComeFromTheChooser) {
    std::string text = "item 0 colortext 255";
    Form dialog(text, 262, config, ui);
    ui.colourAnswers.push_back({0x123456, std::nullopt});
    dialog.chooseTextColour();
    ui.colourAnswers.push_back({std::nullopt, std::nullopt});
    dialog.chooseBackColour();
    EXPECT_EQ(ui.colourRequests, (std::vector<std::uint32_t>{255, 0}));
    EXPECT_TRUE(dialog.ok());
    EXPECT_EQ(text, "item 0 colortext 1193046");
}

TEST_F(ItemChangeFormTest, RefusesWhatCannotBeStoredWhole) {
    std::string text = "item 1 list \"Main\"";
    Form dialog(text, 40, config, ui);
    dialog.firstItem = "501";
    EXPECT_FALSE(dialog.ok());
    dialog.firstItem = "1";
    dialog.lastItem = "-1";
    EXPECT_FALSE(dialog.ok());
    dialog.lastItem = "0";
    dialog.newText = "say \"hi\"";
    EXPECT_FALSE(dialog.ok());
    dialog.newText = std::string(30, 'n');
    EXPECT_FALSE(dialog.ok());
    ASSERT_EQ(ui.messages.size(), 4u);
    EXPECT_EQ(ui.messages[0].text, outOfRangeMessage(0, 500));
    EXPECT_EQ(ui.messages[1].text, outOfRangeMessage(0, 500));
    EXPECT_EQ(ui.messages[2].text,
              "A double quote cannot be part of the list name or of the button text.");
    EXPECT_EQ(ui.messages[3].text, "The item change is too long for the command: 56 characters, "
                                   "room for 40. Shorten the list name or the button text.");
    EXPECT_EQ(text, "item 1 list \"Main\"");
    dialog.newText = "short";
    EXPECT_TRUE(dialog.ok());
    EXPECT_EQ(text, "item 1 list \"Main\" text \"short\"");
}

TEST_F(ItemChangeFormTest, OffersTheListNamesSorted) {
    for (const char* name : {"Zeta", "alpha", "Main"}) {
        CommandList& list = config.lists.emplace_back();
        list.applySlotDefaults();
        list.fixed.set(CommandList::name, name);
    }
    std::string text;
    Form dialog(text, 262, config, ui);
    EXPECT_EQ(dialog.listNames(), (std::vector<std::string>{"alpha", "Main", "Zeta"}));
    dialog.help();
    EXPECT_EQ(ui.helpTopics, std::vector<int>{124});
}

} // namespace
} // namespace tarn
