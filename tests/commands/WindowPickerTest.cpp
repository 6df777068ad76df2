// The menu of open windows behind *Window Position's button.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/WindowPicker.h"
#include "platform/FakePlatform.h"

namespace tarn {
namespace {

std::vector<std::string> texts(const PopupMenu& menu) {
    std::vector<std::string> result;
    for (const PopupMenu::Item& item : menu.items) {
        result.push_back(item.text);
    }
    return result;
}

TEST(WindowPicker, OwnWindowsAreThoseOfTheEditorAndTheUtilityByExactRules) {
    struct Case {
        const char* caption;
        const char* windowClass;
        bool own;
    };
    const Case cases[] = {
        {"Tarnwick run", "Edit", true},
        {"Program Manager", "Progman", true},
        {"Tarnwick Error", "", true},
        {"Configure Windows Tarnwick - /home/a/home.tcf", "tarnconf", true},
        {"Anything", "TarnwickToolbar", true},
        {"Anything", "TarnwickMain", true},
        // Letter case counts, and so does the whole caption.
        {"tarnwick run", "Edit", false},
        {"Tarnwick run ", "Edit", false},
        {"Configure Windows Tarnwick", "tarnconf", false},
        {"Anything", "tarnwickToolbar", false},
        {"Anything", "MyTarnwick", false},
    };
    for (const Case& c : cases) {
        DesktopWindow w{0x10, c.caption, c.windowClass, {}, true};
        EXPECT_EQ(WindowPicker::isOwnWindow(w), c.own) << c.caption << " / " << c.windowClass;
    }
    // The class is read only so far: a class that starts with the name past that is not ours.
    DesktopWindow longClass{0x10, "x", std::string(63, 'x') + "Tarnwick", {}, true};
    EXPECT_FALSE(WindowPicker::isOwnWindow(longClass));
    EXPECT_FALSE(WindowPicker::isOwnWindow(DesktopWindow{kNoWindow, "Tarnwick run", "", {}, true}));
}

TEST(WindowPicker, ListsShownWindowsWithCaptionsTopmostFirstLeavingOutOwnAndTheDialog) {
    FakePlatform platform;
    const auto add = [&](const std::string& caption, const std::string& windowClass,
                         bool visible = true) {
        FakePlatform::Window w;
        w.title = caption;
        w.windowClass = windowClass;
        w.visible = visible;
        w.rect = {10, 20, 110, 220};
        return platform.addDesktopWindow(w);
    };
    add("Editor - notes.txt", "Editor");
    const WindowHandle dialog = add("Edit list item", "tarnconf");
    add("", "NoCaption");
    add("Hidden one", "Editor", false);
    add("Bar", "TarnwickToolbar");
    add("Configure Windows Tarnwick - home.tcf", "tarnconf");
    add(std::string(60, 'L'), "Long");
    add("Calculator", "Calc");

    const WindowPicker::Menu menu =
        WindowPicker::activeWindowMenu(platform.desktopWindows(), dialog);
    EXPECT_EQ(texts(menu.menu),
              (std::vector<std::string>{"Editor - notes.txt", std::string(49, 'L'), "Calculator"}));
    for (std::size_t i = 0; i < menu.menu.items.size(); ++i) {
        EXPECT_EQ(menu.menu.items[i].id, static_cast<int>(i) + 1);
        EXPECT_TRUE(menu.menu.items[i].enabled);
    }
}

TEST(WindowPicker, AtMostTwentyFiveWindowsAndOneGrayedItemWhenNoneIsThere) {
    std::vector<DesktopWindow> many;
    for (int i = 0; i < 30; ++i) {
        many.push_back(
            {static_cast<WindowHandle>(0x100 + i), "W" + std::to_string(i), "C", {}, true});
    }
    const WindowPicker::Menu full = WindowPicker::activeWindowMenu(many, kNoWindow);
    ASSERT_EQ(full.menu.items.size(), 25u);
    EXPECT_EQ(full.menu.items.back().text, "W24");

    for (const std::vector<DesktopWindow>& nothingToShow :
         {std::vector<DesktopWindow>{},
          std::vector<DesktopWindow>{{0x1, "Bar", "TarnwickToolbar", {}, true}}}) {
        const WindowPicker::Menu none = WindowPicker::activeWindowMenu(nothingToShow, kNoWindow);
        ASSERT_EQ(none.menu.items.size(), 1u);
        EXPECT_EQ(none.menu.items[0].text, "No active windows");
        EXPECT_FALSE(none.menu.items[0].enabled);
        EXPECT_TRUE(none.windows.empty());
    }
}

TEST(WindowPicker, TheChosenWindowGivesItsRectangleAsItIsWhenChosen) {
    FakePlatform platform;
    FakePlatform::Window first;
    first.title = "First";
    first.rect = {0, 0, 10, 10};
    platform.addDesktopWindow(first);
    FakePlatform::Window second;
    second.title = "Second";
    second.rect = {-8, 30, 640, 510};
    const WindowHandle secondHandle = platform.addDesktopWindow(second);

    std::vector<PopupMenu> shown;
    const auto choose = [&](std::optional<int> answer) {
        return [&shown, answer](const PopupMenu& menu) {
            shown.push_back(menu);
            return answer;
        };
    };
    EXPECT_EQ(WindowPicker::pickActiveWindow(platform, kNoWindow, choose(2)),
              (Rect{-8, 30, 640, 510}));
    EXPECT_EQ(texts(shown.back()), (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(WindowPicker::pickActiveWindow(platform, kNoWindow, choose(std::nullopt)),
              std::nullopt);

    // Moved while the menu was open: the new place; closed meanwhile: nothing.
    const auto moveWhileOpen = [&](const PopupMenu&) -> std::optional<int> {
        platform.window(secondHandle)->rect = {5, 5, 50, 50};
        return 2;
    };
    EXPECT_EQ(WindowPicker::pickActiveWindow(platform, kNoWindow, moveWhileOpen),
              (Rect{5, 5, 50, 50}));
    const auto closeWhileOpen = [&](const PopupMenu&) -> std::optional<int> {
        platform.desktop.pop_back();
        return 2;
    };
    EXPECT_EQ(WindowPicker::pickActiveWindow(platform, kNoWindow, closeWhileOpen), std::nullopt);
}

} // namespace
} // namespace tarn
