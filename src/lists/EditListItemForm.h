#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/CommandEntryController.h"
#include "config/Configuration.h"
#include "config/ListItem.h"
#include "lists/IconSpec.h"

namespace tarn {

// "Edit list item": one item of a command list on a copy, its three commands in one
// command-entry area under the tabs "Left", "Middle" and "Right". The copy goes back into the
// list on OK and Apply. The widget side binds the label, tool tip, width and flag controls to
// the copy and leaves the commands, the icon and the colours to this model.
class EditListItemForm {
public:
    static constexpr const char* kTitle = "Edit list item";
    static constexpr int kHelpTopic = 104;
    static constexpr std::array<const char*, 3> kTabs = {"Left", "Middle", "Right"};
    // The icon field's drop-down: the buttons whose program gives the icon.
    static constexpr std::array<const char*, 3> kIconSources = {"Left", "Middle", "Right"};
    static constexpr int kMinWidth = -500;
    static constexpr int kMaxWidth = 500;
    static constexpr int kMaxIconNumber = 999;
    static constexpr std::size_t kFieldLimit = 263;

    // The ready-made labels of the Name drop-down, sorted.
    static std::vector<std::string> readyLabels();

    // `item` is the list's item, overwritten by commit. `startCommandText` is the command the
    // command line asked for: it goes into the first command shown and is cleared.
    EditListItemForm(ListItem& item, const CommandEntryServices& services, Configuration& config,
                     Platform& platform, std::string& startCommandText);
    EditListItemForm(const EditListItemForm&) = delete;
    EditListItemForm& operator=(const EditListItemForm&) = delete;

    ListItem& copy() { return copy_; }
    const ListItem& copy() const { return copy_; }
    CommandEntryController& controller() { return controller_; }
    const CommandEntryArea& area() const { return controller_.area(); }
    int currentTab() const { return tab_; }
    // The Name field as the command-entry area sees it (the Start-menu picker and the *Format
    // builder set it); the widget keeps it equal to its Name control.
    std::string& name() { return name_; }

    // Tab 1 shows the middle command, 2 the right one, anything else the left one.
    void open(int firstTab);
    // Stores the shown command into its tab's record and loads the one of `tab`.
    void selectTab(int tab);

    // The icon field and number as the dialog opens: the icon text's source and its index + 1.
    std::string shownIconSource() const;
    int shownIconNumber() const;
    // The icon the preview shows for the icon field and number, nothing for "(No icon)". The
    // shown command is stored first, so "left", "middle" and "right" see what is being typed.
    std::optional<IconSource> previewIcon(std::string_view iconField, int iconNumber);
    // The icon "..." button: the path chosen, starting from the icon field's text.
    std::optional<std::string> browseIcon(const std::string& iconField);

    // The two "Set" buttons: the colour chooser on the copy's colour; true when one was chosen.
    bool chooseBackgroundColour();
    bool chooseTextColour();

    // Store, the parts the model owns (OK and Apply): the icon spec, then the shown command;
    // then commit puts the copy into the list.
    void storeIcon(std::string_view iconField, int iconNumber);
    void storeCommand();
    void commit();

    void help();
    void close();

private:
    bool chooseColour(WordField field);

    ListItem& item_;
    ListItem copy_;
    Configuration& config_;
    Platform& platform_;
    std::string& startCommandText_;
    std::string name_;
    int tab_ = 0;
    CommandEntryController controller_;
};

// The icon text stored for the icon field and number: empty for an empty field; otherwise
// "index,source", except that the old icon text stays when the two differ only in letter case.
std::string storedIconSpec(std::string_view oldSpec, std::string_view iconField, int iconNumber);

} // namespace tarn
