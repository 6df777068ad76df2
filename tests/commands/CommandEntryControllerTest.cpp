/*
 * Plays the part of the window around a command entry area: each test opens a command record,
 * reports edits, choices, browses or messages to the controller, and reads back the controls and
 * the record it stores. The command's first word decides which builder lays out the controls and
 * later composes the command text from them, so many checks come in pairs, one on a control and
 * one on the stored text. Answers from choosers and dialogs are queued in the scripted user or in
 * the fixture's seams before the call that uses them. The controller is made on first use, so
 * anything the services depend on has to be set before that.
 */
#include "CommandAreaFixture.h"

#include "commands/CommandSyntax.h"
#include "commands/ProgramBuilder.h"
#include "commands/WindowBuilder.h"
#include "platform/FakePlatform.h"
#include "platform/FileNames.h"

#include <algorithm>

namespace tarn {
namespace {

using C = ControlId;

// Adds nothing to the shared fixture; the derived class gives these tests their own suite name.
class CommandEntryControllerTest : public test::CommandAreaTest {};

// --- Choosing the builder -------------------------------------------------------------------

TEST_F(CommandEntryControllerTest, KeepsTheBuilderWhileTheKindStays) {
    // The builder is compared by address: the same pointer after an edit means that it was kept,
    // not replaced by an equal one.
    controller().open(command("*Window Close under"));
    const CommandBuilder* window = controller().builder();
    // Writes the control directly, past the controller, as a marker: a new layout would put the
    // target from the record back.
    control(C::ParameterList).text = "Notepad";

    // The name is matched without regard to case, and the help caption keeps the spelling *Window
    // instead of the typed one.
    controller().commandTextEdited("*WINDOW");
    EXPECT_EQ(controller().builder(), window);
    EXPECT_EQ(control(C::ParameterList).text, "Notepad"); // not laid out again
    EXPECT_EQ(control(C::HelpButton).caption, "*Window Help");

    // The whole word has to match: *Windows merely starts with a known name, so it counts as a
    // plain program.
    controller().commandTextEdited("*Windows");
    EXPECT_NE(dynamic_cast<ProgramBuilder*>(controller().builder()), nullptr);
    EXPECT_EQ(control(C::HelpButton).caption, "Command Help");

    // A leading semicolon does not hide the command name from the choice of builder, but it stays
    // in the help caption.
    controller().commandTextEdited(";*Window");
    EXPECT_NE(dynamic_cast<WindowBuilder*>(controller().builder()), nullptr);
    EXPECT_EQ(control(C::HelpButton).caption, ";*Window Help");
}

// One builder serves several names here, so the same pointer does not mean that nothing has to be
// redrawn: the captions depend on the name as well.
TEST_F(CommandEntryControllerTest, TheThreeSendNamesShareABuilderButAreLaidOutAgain) {
    controller().open(command("*Mouse LeftClick"));
    const CommandBuilder* send = controller().builder();
    EXPECT_EQ(control(C::HelpButton).caption, "*Mouse Help");
    controller().commandTextEdited("*Keys");
    EXPECT_EQ(controller().builder(), send);
    EXPECT_EQ(control(C::HelpButton).caption, "*Keys Help");
    EXPECT_EQ(send->helpTopic(), 10010);
}

// The blanks are ignored only for finding the builder. The field keeps them, as otherwise the text
// would change under the user's caret while typing.
TEST_F(CommandEntryControllerTest, TrailingBlanksOfTheCommandFieldAreNotPartOfTheName) {
    controller().open(CommandRecord::empty());
    controller().commandTextEdited("*Wait   ");
    EXPECT_EQ(controller().builder()->kind(), CommandKind::Wait);
    EXPECT_EQ(control(C::HelpButton).caption, "*Wait Help");
    EXPECT_EQ(control(C::CommandField).text, "*Wait   ");
}

TEST_F(CommandEntryControllerTest, ChoosingAListEntryTakesItsText) {
    controller().open(CommandRecord::empty());
    // Taken by reference, so the later checks see the control as it is after the choice.
    const EntryControl& field = control(C::CommandField);
    ASSERT_EQ(field.entries.size(), 20u);
    // The order is that of keywordLess, the comparison for command names, and not plain byte
    // order.
    EXPECT_TRUE(std::is_sorted(
        field.entries.begin(), field.entries.end(),
        [](const std::string& a, const std::string& b) { return keywordLess(a, b); }));
    controller().commandEntryChosen(field.findEntry("*VDesk"));
    EXPECT_EQ(field.text, "*VDesk");
    EXPECT_EQ(controller().builder()->kind(), CommandKind::VDesk);
}

// Keeping the builder must not keep anything of the earlier record: the new action, its
// exclamation mark and the work folder all have to come back from the second one.
TEST_F(CommandEntryControllerTest, AnotherRecordOfTheSameKindKeepsTheBuilder) {
    controller().open(command("*Window Close under"));
    const CommandBuilder* window = controller().builder();
    CommandRecord middle = command("*Window Min! Notepad");
    middle.workFolder = "kept";
    controller().load(middle);
    EXPECT_EQ(controller().builder(), window);
    CommandRecord stored;
    controller().store(stored);
    EXPECT_EQ(stored.commandText, middle.commandText);
    EXPECT_EQ(stored.workFolder, "kept");
}

// --- Plain programs -------------------------------------------------------------------------

struct ShowStateCase {
    // The value in the record when it is opened; it may be one that has no entry in the list.
    std::uint32_t loaded;
    const char* entry;
    // The value the builder writes from the selected entry, which differs from the loaded one when
    // that had no entry of its own.
    std::uint32_t stored;
};

// Two ways of storing are told apart here: an untouched area gives back the loaded record, while a
// changed one is composed anew from its controls. Without the first, merely opening and confirming
// a command would rewrite texts the builder cannot express.
TEST_F(CommandEntryControllerTest, AnUntouchedCommandIsStoredAsItWasLoaded) {
    // Texts a builder writes otherwise: an action it does not know, a keyword in another
    // case, a show state without an entry, an action cut at the text's length.
    const std::string cut = "*Window " + std::string(249, 'x') + "\xFE" + "Sho";
    // The pointer from cut stays valid through the loop because cut is declared outside it and not
    // changed.
    for (const char* text :
         {"*Window Hdie Notepad", "*bar show Main", "notepad.exe", cut.c_str()}) {
        SCOPED_TRACE(text);
        CommandRecord record = command(text);
        record.workFolder = "c:\\temp";
        // Show state 7 has no entry and would be composed as 5, so getting 7 back proves that the
        // builder did not write the record.
        record.showState = 7;
        record.topMost = 3;
        controller().open(record);
        CommandRecord stored;
        controller().store(stored);
        // Compares the whole record and not just the text, so a field that is lost on the way
        // shows up too.
        EXPECT_EQ(stored, record);

        // Opening a list and closing it again without a choice changes nothing either.
        controller().actionListOpened();
        // Highlighting alone may change the help line, but it must not count as a choice.
        controller().actionHighlighted(1);
        controller().actionListClosed();
        controller().store(stored);
        EXPECT_EQ(stored, record);
    }

    // Any change lets the builder write the whole command as the area shows it; a box
    // clicked twice is no change.
    controller().open(command("*Window Hdie Notepad"));
    // The unknown action Hdie is shown as Close, so the first real edit writes Close along with
    // the new target.
    controller().textEdited(C::ParameterList, "Notepad2");
    EXPECT_EQ(storedText(), "*Window Close Notepad2");
    controller().open(command("*Window Hdie Notepad"));
    controller().checkToggled(C::SecondCheck, 0);
    EXPECT_EQ(storedText(), "*Window Close! Notepad");
    // Ticking the box again brings back even the misspelt Hdie: the area is then as it was loaded,
    // so the loaded text is stored. A flag that any click sets for good would fail here.
    controller().checkToggled(C::SecondCheck, 1);
    EXPECT_EQ(storedText(), "*Window Hdie Notepad");
    // Typing in the command field does count as a change, even when the name is the one already
    // there, so now Close is written.
    controller().commandTextEdited("*Window");
    EXPECT_EQ(storedText(), "*Window Close Notepad");

    // The next record loaded is what an untouched area gives back.
    CommandRecord next = command("*bar show Main");
    // Loaded without opening the area again, after edits to another record: what counts as
    // untouched has to move on to the new record.
    controller().load(next);
    CommandRecord stored;
    controller().store(stored);
    EXPECT_EQ(stored, next);
}

// Runs the one test below for each row of the value list, on the same fixture as the other tests.
class ShowStateTest : public test::CommandAreaTest,
                      public ::testing::WithParamInterface<ShowStateCase> {};

// For a loaded 1 the list shows Normal, store gives back 1 because nothing was touched, and
// compose then writes 5, the value of the Normal entry.
TEST_P(ShowStateTest, SelectsItsEntryAndStoresItsValue) {
    CommandRecord record = command("notepad.exe");
    record.showState = GetParam().loaded;
    controller().open(record);
    EXPECT_EQ(control(C::ActionList).selectedEntry(), GetParam().entry);
    CommandRecord stored = record;
    controller().store(stored);
    EXPECT_EQ(stored.showState, GetParam().loaded); // untouched
    // Composing skips the check for an untouched area, so it shows what the builder would write
    // after a change.
    controller().compose(stored);
    EXPECT_EQ(stored.showState, GetParam().stored);
}

// In the first five rows the value has its own entry and survives composing. The last two, 1 and
// 7, have none, fall back to Normal and are composed as 5.
INSTANTIATE_TEST_SUITE_P(
    Program, ShowStateTest,
    ::testing::Values(ShowStateCase{5, "Normal", 5}, ShowStateCase{2, "Minimized", 2},
                      ShowStateCase{3, "Maximized", 3}, ShowStateCase{0, "Hidden", 0},
                      ShowStateCase{10002, "Tray Minned", 10002}, ShowStateCase{1, "Normal", 5},
                      ShowStateCase{7, "Normal", 5}));

TEST_F(CommandEntryControllerTest, ProgramFlagsAndFolderRoundTrip) {
    CommandRecord record = command("notepad.exe a.txt");
    record.workFolder = "C:\\Temp";
    record.topMost = 1;
    record.switchToIfActive = 0;
    // The record goes through the builder's composing here, so equality means that the controls
    // carry the folder and both flags, not merely that the loaded record was handed back.
    EXPECT_EQ(reopen(record), record);

    // For a plain program the first box is topMost and the second is switchToIfActive; both are
    // flipped against the loaded values to show that they are not mixed up.
    controller().checkToggled(C::FirstCheck, 0);
    controller().checkToggled(C::SecondCheck, 1);
    // An index of -1 stands for no selection; it has to give the normal show state, not an index
    // into the list.
    controller().actionChosen(-1);
    CommandRecord stored;
    controller().store(stored);
    EXPECT_EQ(stored.topMost, 0u);
    EXPECT_EQ(stored.switchToIfActive, 1u);
    EXPECT_EQ(stored.showState, 5u); // nothing selected
}

TEST_F(CommandEntryControllerTest, ParameterBrowseQuotesAPathWithBlanksAndMergesIt) {
    controller().open(command("notepad.exe -a -b"));
    // The answers are used up in order, one for each browse: a path with a blank, one without,
    // then a cancelled chooser.
    ui.openFileAnswers = {std::string("C:\\My Files\\a.txt"), std::string("C:\\b.txt"),
                          std::nullopt};

    controller().browseParameter(); // no focus: appended
    // The path is quoted because of its blank, and it is joined to the text without a blank in
    // between.
    EXPECT_EQ(control(C::ParameterField).text, "-a -b\"C:\\My Files\\a.txt\"");
    ASSERT_EQ(ui.openFileRequests.size(), 1u);
    ASSERT_EQ(ui.openFileRequests[0].filters.size(), 1u);
    EXPECT_EQ(ui.openFileRequests[0].filters[0].caption, "All Files (*.*)");
    EXPECT_EQ(ui.openFileRequests[0].filters[0].patterns, "*.*");

    // Puts the text back to the starting value, so that the selection below has known offsets.
    controller().textEdited(C::ParameterField, "-a -b");
    controller().focusChanged(C::ParameterField);
    // Offsets 3 to 5 of "-a -b" cover "-b", the end being exclusive, so the path takes its place
    // and "-a " stays. It has no blanks and gets no quotes.
    controller().selectionChanged(C::ParameterField, 3, 5);
    controller().browseParameter(); // at the selection
    EXPECT_EQ(control(C::ParameterField).text, "-a C:\\b.txt");

    controller().browseParameter(); // cancelled
    EXPECT_EQ(control(C::ParameterField).text, "-a C:\\b.txt");
}

TEST_F(CommandEntryControllerTest, WorkFolderBrowseReplacesTheSelectionOrTheFolder) {
    CommandRecord record = command("notepad.exe");
    record.workFolder = "C:\\Old\\Sub";
    controller().open(record);
    // One answer for each of the three browses below; the last one is a cancelled chooser.
    ui.folderAnswers = {std::string("D:\\New"), std::string("E:"), std::nullopt};

    // Not working in the field: the old folder goes, whatever its caret says.
    controller().browseWorkFolder();
    EXPECT_EQ(control(C::WorkFolderField).text, "D:\\New");
    EXPECT_EQ(ui.folderRequests.front(), "Select folder|");

    controller().focusChanged(C::WorkFolderField);
    // Offsets 0 to 2 of "D:\New" cover "D:". With the focus in the field only that part is
    // replaced, so the answer "E:" gives "E:\New".
    controller().selectionChanged(C::WorkFolderField, 0, 2);
    controller().browseWorkFolder();
    EXPECT_EQ(control(C::WorkFolderField).text, "E:\\New");

    controller().browseWorkFolder(); // cancelled
    EXPECT_EQ(control(C::WorkFolderField).text, "E:\\New");
    CommandRecord stored;
    controller().store(stored);
    EXPECT_EQ(stored.workFolder, "E:\\New");
}

// The command field holds just the program, so a path with blanks needs no quotes there, unlike in
// the parameter field. Putting it in also chooses the builder again, here from *Window to a plain
// program.
TEST_F(CommandEntryControllerTest, CommandBrowseTakesThePathUnquotedAndChoosesAgain) {
    controller().open(command("*Window Close under"));
    ui.openFileAnswers = {std::string("C:\\Program Files\\p.exe"), std::nullopt,
                          std::string("C:\\q.exe")};
    controller().browseCommand();
    EXPECT_EQ(control(C::CommandField).text, "C:\\Program Files\\p.exe");
    EXPECT_EQ(controller().builder()->kind(), CommandKind::Program);
    // No filter is passed for the command, whereas the parameter browse passes one for all files.
    EXPECT_TRUE(ui.openFileRequests[0].filters.empty());
    controller().textEdited(C::ParameterField, "-x");
    // The program path contains a blank, so a blank could not mark its end; the byte FE divides it
    // from the parameters instead.
    EXPECT_EQ(storedText(), "C:\\Program Files\\p.exe\xFE-x");

    controller().browseCommand(); // cancelled
    EXPECT_EQ(control(C::CommandField).text, "C:\\Program Files\\p.exe");
    controller().startMenuPick(); // the file chooser as well, for now
    EXPECT_EQ(control(C::CommandField).text, "C:\\q.exe");
}

// A chooser gives the file system's spelling (UTF-8 here); the controls hold the configuration's
// code page, and a path it cannot hold is refused with a message, changing nothing.
TEST_F(CommandEntryControllerTest, BrowsedPathsComeInTheCodePageOrAreRefused) {
    FakePlatform platform;
    // Has to come before the first call of controller(), which makes the services; set later, it
    // would have no effect on them.
    adjustServices = [&](CommandEntryServices& s) { s.platform = &platform; };
    controller().open(command("notepad"));
    // The first name ends in an e with acute accent, two bytes in UTF-8 and the single byte E9 in
    // the code page. The second is Cyrillic, which this code page cannot hold.
    ui.openFileAnswers = {std::string("/home/u/caf\xC3\xA9.sh"),
                          std::string("/home/u/\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB")};
    controller().browseCommand();
    EXPECT_EQ(control(C::CommandField).text, "/home/u/caf\xE9.sh");
    EXPECT_TRUE(ui.messages.empty());
    controller().browseCommand();
    // The refused path leaves the earlier one in place, neither emptied nor filled with substitute
    // characters.
    EXPECT_EQ(control(C::CommandField).text, "/home/u/caf\xE9.sh");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, kPathNotHeldMessage);
    // The message carries the path in the spelling the chooser gave, since the code page could not
    // express it; the flag marks it as a path.
    EXPECT_EQ(ui.messages[0].second, "/home/u/\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB");
    EXPECT_TRUE(ui.messages[0].secondIsPath);

    // The literal is split because the letters b and e are hex digits too: written in one piece,
    // the escape would swallow them.
    ui.folderAnswers = {std::string("/srv/\xC3\x9C"
                                    "ber")};
    controller().browseWorkFolder();
    EXPECT_EQ(control(C::WorkFolderField).text, "/srv/\xDC"
                                                "ber");
}

// --- *Window --------------------------------------------------------------------------------

TEST_F(CommandEntryControllerTest, WindowExclamationMarkIsTheUncheckedErrorBox) {
    // The mark belongs to the error box and not to the action's name, so the list still finds
    // Close. An unticked box means the mark is written, a ticked one that it is left out.
    controller().open(command("*Window Close! under"));
    EXPECT_EQ(control(C::SecondCheck).check, 0);
    EXPECT_EQ(control(C::ActionList).selectedEntry(), "Close");
    EXPECT_EQ(control(C::ParameterList).text, "under");
    controller().open(command("*Window Close under"));
    EXPECT_EQ(control(C::SecondCheck).check, 1);
    controller().checkToggled(C::SecondCheck, 0);
    EXPECT_EQ(storedText(), "*Window Close! under");
}

TEST_F(CommandEntryControllerTest, HelpLineFollowsTheHighlightOfTheOpenActionList) {
    controller().open(command("*Window Close under"));
    // A copy, not a reference: the caption changes below, and the text from before is needed for
    // comparison.
    const std::string closes = control(C::ActionHelpLine).caption;
    EXPECT_EQ(closes, "Closes window.");

    // Looked at, then left with Escape: as before.
    controller().actionListOpened();
    // While the list is open the help line follows the highlight, but the selection stays, so
    // closing without a choice has to bring back the old line.
    controller().actionHighlighted(1);
    EXPECT_EQ(control(C::ActionHelpLine).caption,
              "Forces the window to close; you may lose unsaved information.");
    controller().actionHighlighted(2);
    const std::string third = control(C::ActionHelpLine).caption;
    EXPECT_NE(third, closes);
    controller().actionListClosed();
    EXPECT_EQ(control(C::ActionHelpLine).caption, closes);
    EXPECT_EQ(storedText(), "*Window Close under");

    // Chosen: the choice stays, whichever the window system reports first.
    for (const bool closedFirst : {false, true}) {
        // Opens the record afresh, so that the choice made in the first round does not carry over
        // into the second.
        controller().open(command("*Window Close under"));
        controller().actionListOpened();
        controller().actionHighlighted(2);
        if (closedFirst) {
            controller().actionListClosed();
        }
        controller().actionChosen(2);
        // A highlight can still be reported after the choice, even once the list is closed; it
        // must not undo the choice or its help line.
        controller().actionHighlighted(2);
        if (!closedFirst) {
            controller().actionListClosed();
        }
        EXPECT_EQ(control(C::ActionHelpLine).caption, third) << closedFirst;
        EXPECT_EQ(control(C::ActionList).selected, 2) << closedFirst;
    }
}

// Both builders use the same second box, for switchToIfActive in a program and for the error
// report in *Window. Typing the name keeps its tick, so 0 turns into "Close!" and 1 into "Close",
// and with no target given "active" is filled in.
TEST_F(CommandEntryControllerTest, TypedWindowKeepsTheCheckBoxOfThePreviousBuilder) {
    for (const std::uint32_t switchTo : {0u, 1u}) {
        CommandRecord program = command("notepad.exe");
        program.switchToIfActive = switchTo;
        controller().open(program);
        controller().commandTextEdited("*Window");
        EXPECT_EQ(control(C::SecondCheck).caption, "Error if no such window");
        EXPECT_EQ(storedText(), switchTo ? "*Window Close active" : "*Window Close! active");
    }
}

TEST_F(CommandEntryControllerTest, WindowSampleLineDescribesTheTarget) {
    controller().open(command("*Window Close Notepad"));
    // A reference, so each check reads the caption as it stands after the step before it.
    const EntryControl& sample = control(C::SampleLine);
    EXPECT_EQ(sample.caption, "Selects window specified by list of captions.");

    controller().parameterListEntryChosen(3);
    EXPECT_EQ(control(C::ParameterList).text, "under");
    EXPECT_EQ(sample.caption, "Selects the window under the mouse.  ");
    // Typing leaves the sample line as it was, although "Word" is a caption and no longer the
    // window under the mouse; choosing an entry renews it.
    controller().parameterListEdited("Word");
    EXPECT_EQ(sample.caption, "Selects the window under the mouse.  "); // being typed
    controller().parameterListEntryChosen(0);
    EXPECT_EQ(sample.caption, "Selects the active window.");
    controller().parameterListEntryChosen(7);
    EXPECT_EQ(sample.caption, "Displays a menu of active windows including tray minned. ");
}

struct PositionCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::string oldTarget;
    // Given as left, top, right and bottom, while the target text wants left, top, width and
    // height: {5, 6, 105, 206} becomes "5 6 100 200".
    Rect picked;
    std::string newTarget;
};

class WindowPositionTest : public test::CommandAreaTest,
                           public ::testing::WithParamInterface<PositionCase> {};

// Checks the control and the stored text, since the new position has to reach both unchanged.
TEST_P(WindowPositionTest, PickedWindowGivesTheNewPosition) {
    const PositionCase& c = GetParam();
    controller().open(command("*Window Position " + c.oldTarget));
    pickAnswers = {c.picked};
    controller().browseParameter();
    EXPECT_EQ(control(C::ParameterList).text, c.newTarget);
    EXPECT_EQ(storedText(), "*Window Position " + c.newTarget);
}

// The picked position goes in front, and the numbers leading the old target are dropped. Unsigned
// numbers go even past the fourth, so "10 20 30 40 50 Firefox" keeps only "Firefox", but "-5"
// after the four stays. A minus without a digit starts a caption, as in "-Notes", and numbers
// behind a caption are kept. An empty target leaves the blank after the height.
const PositionCase kPositionCases[] = {
    {"ReplacesTheOldPosition", "10 20 300 400 Notepad", {5, 6, 105, 206}, "5 6 100 200 Notepad"},
    {"NoOldPosition", "Notepad, Word", {5, 6, 105, 206}, "5 6 100 200 Notepad, Word"},
    {"EmptyTarget", "", {0, 0, 640, 480}, "0 0 640 480 "},
    {"NegativePickedPosition", "under", {-8, -8, 1928, 1048}, "-8 -8 1936 1056 under"},
    // An earlier pick of a window past the screen's left or top edge is replaced too.
    {"OldNegativePosition", "-8 -8 1936 1056 Notepad", {5, 6, 105, 206}, "5 6 100 200 Notepad"},
    // A negative number after the four of a position is the user's.
    {"NegativeAfterThePosition",
     "10 20 30 40 -5 Firefox",
     {50, 60, 296, 196},
     "50 60 246 136 -5 Firefox"},
    {"DigitsAfterThePositionGoToo", "10 20 30 40 50 Firefox", {1, 2, 3, 4}, "1 2 2 2 Firefox"},
    {"MinusThatStartsACaption", "-Notes", {5, 6, 105, 206}, "5 6 100 200 -Notes"},
    {"DigitsAfterTheCaptionStay", "  7 Notepad 3", {1, 2, 3, 4}, "1 2 2 2 Notepad 3"},
};

// Names each case after its row instead of its index, so a failure tells which rule broke.
INSTANTIATE_TEST_SUITE_P(Window, WindowPositionTest, ::testing::ValuesIn(kPositionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// For an action other than Position the browse asks for neither a window nor a file. Once Position
// is chosen the picker does run, and the count of 1 shows that the target stayed because of the
// cancel and not because nobody was asked.
TEST_F(CommandEntryControllerTest, WindowPickOnlyForPositionAndCancelChangesNothing) {
    controller().open(command("*Window Close under"));
    controller().browseParameter();
    EXPECT_EQ(picks, 0);
    EXPECT_TRUE(ui.openFileRequests.empty());

    controller().actionChosen(control(C::ActionList).findEntry("Position"));
    pickAnswers = {std::nullopt};
    controller().browseParameter();
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(control(C::ParameterList).text, "under");
}

// --- *VDesk and *Wait -----------------------------------------------------------------------

TEST_F(CommandEntryControllerTest, VDeskListsNamedDesktopsAndCommandLists) {
    // The names are given out of order and in mixed case: the list has to come sorted without
    // regard to case and to leave out the desktops without a name.
    config.desktops[0].name = "Work";
    config.desktops[4].name = "games";
    config.desktops[8].name = "Admin";
    addList("b list");
    addList("A list");
    controller().open(command("*VDesk SwitchTo Work"));
    EXPECT_EQ(control(C::ParameterList).entries,
              (std::vector<std::string>{"Admin", "games", "Work"}));
    EXPECT_EQ(control(C::ParameterList).text, "Work");

    // The action decides what the list offers: command lists for NewFromList, desktops for
    // SwitchTo and nothing for New. Only the entries are replaced, not the text.
    controller().actionChosen(control(C::ActionList).findEntry("NewFromList"));
    EXPECT_EQ(control(C::ParameterList).entries, (std::vector<std::string>{"A list", "b list"}));
    controller().actionChosen(control(C::ActionList).findEntry("New"));
    EXPECT_TRUE(control(C::ParameterList).entries.empty());
    EXPECT_EQ(control(C::ParameterList).text, "Work"); // typed text survives the refills
}

TEST_F(CommandEntryControllerTest, VDeskHiddenListTextIsNotStored) {
    controller().open(command("*VDesk New Fun"));
    // Reload takes no parameter, so the list is hidden. Its text is left out of the command but
    // stays in the control, which is why "Fun" is back after SwitchTo is chosen.
    controller().actionChosen(control(C::ActionList).findEntry("Reload"));
    EXPECT_FALSE(control(C::ParameterList).visible);
    EXPECT_EQ(storedText(), "*VDesk Reload");
    controller().actionChosen(control(C::ActionList).findEntry("SwitchTo"));
    EXPECT_TRUE(control(C::ParameterList).entries.empty()); // no desktop has a name
    EXPECT_EQ(storedText(), "*VDesk SwitchTo Fun");
}

TEST_F(CommandEntryControllerTest, WaitBrowseInsertsAFileIntoTheOption) {
    controller().open(command("*Wait window "));
    // The blank at the end of the option has to survive loading, since the file is put directly
    // behind it.
    EXPECT_EQ(control(C::ParameterList).text, "window ");
    EXPECT_EQ(control(C::ParameterList).entries.size(), 19u);
    ui.openFileAnswers = {std::string("C:\\a b.txt")};
    controller().browseParameter();
    EXPECT_EQ(storedText(), "*Wait window \"C:\\a b.txt\"");
}

// --- Further commands -----------------------------------------------------------------------

TEST_F(CommandEntryControllerTest, MoreCommandsBrowseAppendsWithTheSeparator) {
    controller().open(command("notepad.exe"));
    ui.openFileAnswers = {std::string("C:\\calc.exe")};
    // With true the browse asks for a file, with false for a composed command. Into an empty field
    // the first entry goes without a separator, and the path is quoted although it has no blanks.
    controller().browseMoreCommands(true);
    EXPECT_EQ(control(C::MoreCommandsField).text, "\"C:\\calc.exe\"");

    // Only the first answer is a command; "(NONE)", an empty text and a cancelled dialog must add
    // nothing, not even a separator.
    std::deque<std::optional<std::string>> composed = {
        std::string("*Bar Show Main"), std::string("(NONE)"), std::string(""), std::nullopt};
    enterCommand = [&]() {
        const std::optional<std::string> answer = composed.front();
        composed.pop_front();
        return answer;
    };
    for (int i = 0; i < 4; ++i) {
        controller().browseMoreCommands(false);
    }
    // An empty queue proves that the dialog was asked all four times, so the three answers without
    // effect were really given.
    EXPECT_TRUE(composed.empty());
    EXPECT_EQ(control(C::MoreCommandsField).text, "\"C:\\calc.exe\"<*Bar Show Main");
    EXPECT_EQ(storedText(), "notepad.exe <\"C:\\calc.exe\"<*Bar Show Main");
}

TEST_F(CommandEntryControllerTest, MoreCommandsBrowseKeepsTheFieldLimit) {
    controller().open(command("notepad.exe"));
    controller().textEdited(C::MoreCommandsField, std::string(250, 'm'));
    enterCommand = [] { return std::optional<std::string>("*Keys abcdefghijklmnop"); };
    // The 250 characters, the separator and the first 12 of the command make 263, the field's
    // limit; the rest of the command is cut off.
    controller().browseMoreCommands(false);
    EXPECT_EQ(control(C::MoreCommandsField).text, std::string(250, 'm') + "<*Keys abcdef");
}

TEST_F(CommandEntryControllerTest, MoreCommandsBrowseDoesNothingWithoutSeparator) {
    // Both codes count as having no separator. The controller already exists in the second round,
    // so the new setting has to be read from the live configuration.
    for (const char code : {'\0', '\x01'}) {
        setSeparator(code);
        controller().open(command("notepad.exe"));
        controller().browseMoreCommands(true);
        controller().browseMoreCommands(false); // an Enter command request would fail the test
        EXPECT_TRUE(ui.openFileRequests.empty());
        EXPECT_EQ(control(C::MoreCommandsField).text, "");
    }
}

// --- Clipboard and messages -----------------------------------------------------------------

TEST_F(CommandEntryControllerTest, CopyChangesOnlyTheFieldsTheBuilderOwns) {
    // Values that *Window has no controls for; they have to survive the copy, which overwrites the
    // text and the work folder only.
    clipboard.showState = 3;
    clipboard.switchToIfActive = 1;
    CommandRecord window = command("*Window Close! under");
    window.workFolder = "unused";
    controller().open(window);
    controller().copyCommand();
    EXPECT_EQ(clipboard.commandText, "*Window Close! under");
    EXPECT_EQ(clipboard.workFolder, "unused");
    EXPECT_EQ(clipboard.showState, 3u);
    EXPECT_EQ(clipboard.switchToIfActive, 1u);
}

TEST_F(CommandEntryControllerTest, PasteSwitchesTheBuilderThenLoads) {
    // The byte FE ends the program path, whose blank could not, and the separator starts the
    // further commands: this gives "-a" for the parameters and "calc" for the rest.
    clipboard = command("C:\\Program Files\\p.exe\xFE-a<calc");
    clipboard.showState = 2;
    clipboard.workFolder = "C:\\Work";
    clipboard.topMost = 1;
    controller().open(command("*Window Close under"));
    // The builder has to change before the record is loaded, or the text would be read by the
    // *Window builder that is still in place.
    controller().pasteCommand();
    EXPECT_EQ(controller().builder()->kind(), CommandKind::Program);
    EXPECT_EQ(control(C::ParameterField).text, "-a");
    EXPECT_EQ(control(C::MoreCommandsField).text, "calc");
    CommandRecord stored;
    controller().store(stored);
    // A paste counts as a load, so storing without an edit gives back the whole clipboard record.
    EXPECT_EQ(stored, clipboard);
}

TEST_F(CommandEntryControllerTest, CopyAndPasteMessagesArriveThroughTheWindowLink) {
    FakePlatform platform;
    // The window procedure passes on the controller's answer as 1 or 0, so the result of deliver
    // shows whether the message was handled.
    const WindowHandle dialog = platform.registerWindow(
        "#32770", "Edit hot key/mouse action", {},
        [this](std::uint32_t message, std::int64_t wParam, std::int64_t lParam) {
            return controller().handleWindowMessage(message, wParam, lParam) ? 1 : 0;
        });
    controller().open(command("*Wait ready"));
    EXPECT_EQ(platform.deliver(dialog, msg::kCopyCommand, 0, 0), 1);
    EXPECT_EQ(clipboard.commandText, "*Wait ready");

    clipboard = command("*VDesk Next");
    EXPECT_EQ(platform.deliver(dialog, msg::kPasteCommand, 0, 0), 1);
    EXPECT_EQ(controller().builder()->kind(), CommandKind::VDesk);
    EXPECT_EQ(storedText(), "*VDesk Next");

    EXPECT_EQ(platform.deliver(dialog, msg::kTrayIconCaptured, 0x400, 1), 1);
    // A message meant for others is reported as not handled, so that the dialog can deal with it
    // itself.
    EXPECT_EQ(platform.deliver(dialog, msg::kReload, 0, 0), 0);
}

TEST_F(CommandEntryControllerTest, AcceptedMessagesAreExactlyTheHandledOnes) {
    // A dialog answers the sender from acceptsWindowMessage before it handles the message.
    controller().open(command("*Wait ready"));
    const std::uint32_t messages[] = {msg::kCopyCommand,
                                      msg::kPasteCommand,
                                      msg::kTrayIconCaptured,
                                      msg::kReload,
                                      msg::kShowAllBars,
                                      msg::kActivate,
                                      0x0111,
                                      0};
    for (const std::uint32_t message : messages) {
        SCOPED_TRACE(message);
        // Called without a controller, so the answer can depend on the message number alone.
        const bool accepted = CommandEntryController::acceptsWindowMessage(message);
        // Both functions have to agree for each number; otherwise a sender would be told that a
        // message was accepted which is then dropped, or the reverse.
        EXPECT_EQ(accepted, controller().handleWindowMessage(message, 0, 0));
        EXPECT_EQ(accepted, message == msg::kCopyCommand || message == msg::kPasteCommand ||
                                message == msg::kTrayIconCaptured);
    }
}

TEST_F(CommandEntryControllerTest, HelpButtonUsesTheBuildersTopic) {
    for (const char* text :
         {"notepad.exe", "*Window Close under", "*Wait ready", "*VDesk Next", "*Bar Show Main"}) {
        controller().open(command(text));
        controller().showBuiltinHelp();
    }
    // The topics are collected over the whole loop, so their order matches that of the commands
    // above.
    EXPECT_EQ(ui.helpTopics, (std::vector<int>{110, 10017, 10018, 10016, 10001}));
}

TEST_F(CommandEntryControllerTest, UserEditsAreCutToTheFieldLimits) {
    controller().open(command("notepad.exe"));
    const std::string longText(300, 'x');
    for (const ControlId id : {C::CommandField, C::ParameterField, C::ParameterList,
                               C::WorkFolderField, C::MoreCommandsField, C::MessageTextField}) {
        // The limit is applied at the edit itself, so the control already holds the cut text
        // before anything is stored.
        controller().textEdited(id, longText);
        // On a failure the id is printed as the control's name, through the stream operator that
        // comes with the fixture.
        EXPECT_EQ(control(id).text.size(), 263u) << id;
    }
}

TEST_F(CommandEntryControllerTest, StartMenuPickPutsTheProgramAndAShortcutsArgumentsAndFolder) {
    std::string name = "old name";
    std::deque<std::optional<FolderMenuChoice>> answers = {
        FolderMenuChoice{"Editor", "/usr/bin/gedit", true, "--new-window", "/home/u"},
        FolderMenuChoice{"notes.txt", "/home/u/notes.txt", false, {}, {}},
        std::nullopt,
    };
    startMenuPick = [&]() {
        std::optional<FolderMenuChoice> answer = answers.front();
        answers.pop_front();
        return answer;
    };
    controller().open(command("*Window Close"));
    // The area keeps a pointer and writes the picked entry's name through it, so the local string
    // changes with each pick.
    area().setNameField(&name);

    controller().startMenuPick(); // a shortcut: the builder changes to the plain program's
    EXPECT_EQ(control(ControlId::CommandField).text, "/usr/bin/gedit");
    EXPECT_EQ(control(ControlId::ParameterField).text, "--new-window");
    EXPECT_EQ(control(ControlId::WorkFolderField).text, "/home/u");
    EXPECT_EQ(name, "Editor");

    // This choice brings no arguments or folder of its own; writing its empty values would wipe
    // what the shortcut had set.
    controller().startMenuPick(); // a plain file keeps the parameters and the folder
    EXPECT_EQ(control(ControlId::CommandField).text, "/home/u/notes.txt");
    EXPECT_EQ(control(ControlId::ParameterField).text, "--new-window");
    EXPECT_EQ(control(ControlId::WorkFolderField).text, "/home/u");
    EXPECT_EQ(name, "notes.txt");

    controller().startMenuPick(); // cancelled: nothing changes
    EXPECT_EQ(control(ControlId::CommandField).text, "/home/u/notes.txt");
    // With the folder menus in place the file chooser is not a fallback, not even after a
    // cancelled menu.
    EXPECT_TRUE(ui.openFileRequests.empty());
    CommandRecord stored = command("");
    controller().store(stored);
    // This path has no blanks, so a plain blank is enough to divide it from the parameters, where
    // a path with blanks needs the byte FE.
    EXPECT_EQ(stored.commandText, "/home/u/notes.txt --new-window");
    EXPECT_EQ(stored.workFolder, "/home/u");
}

TEST_F(CommandEntryControllerTest, StartMenuWithoutFolderMenusOffersTheFileChooser) {
    ui.openFileAnswers = {std::string("/opt/app/run")};
    controller().open(command("(none)"));
    // The seam for the folder menus is left unset here, which makes the button ask for a file and
    // put the path in place of "(none)".
    controller().startMenuPick();
    ASSERT_EQ(ui.openFileRequests.size(), 1u);
    EXPECT_EQ(control(ControlId::CommandField).text, "/opt/app/run");
}

} // namespace
} // namespace tarn
