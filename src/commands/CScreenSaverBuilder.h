/*
 * Declares the screen saver form of the action-based builder, which supplies its own action table,
 * browse filter and parameter rule and inherits the rest.
 */
#pragma once

#include <span>
#include <string>

#include "commands/CActionBuilder.h"

namespace tarn {

// *ScreenSaver: enables, disables, starts, stops and changes the screen saver.
class CScreenSaverBuilder : public CActionBuilder {
public:
    // A description and a pattern parted by "|"; the closing "|" lets further filter pairs follow.
    static constexpr const char* kFilterPrefix = "Screen saver files (*.scr)|*.scr|";

    CScreenSaverBuilder();

    static std::span<const Action> screenSaverActions();

    void browseParameter(CommandEntryArea& area, const std::string& filterPrefix) override;

protected:
    void arrangeControls(CommandEntryArea& area) override;
    void arrangeAction(CommandEntryArea& area, int index) override;
    bool takesParameter(int index) const override;
};

} // namespace tarn
