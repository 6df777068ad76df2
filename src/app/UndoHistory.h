#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "config/Configuration.h"
#include "config/ConfigurationDelta.h"

namespace tarn {

// Undo and redo while the sheet is open: one step per user action, each holding only what the
// action changed. The history keeps its own copy of the configuration as it stood after the
// last step (texts shared); a step is what differs from it after an action. It works on the
// configuration in memory only: no file, backup or message is touched.
class UndoHistory {
public:
    static constexpr std::size_t kDefaultLimit = 100;

    // The step that an undo or redo carried out: its action, the page it was taken on, and
    // where in the configuration it changed.
    struct Done {
        std::string action;
        int page = -1;
        ConfigurationDelta::Place place;
    };

    explicit UndoHistory(std::size_t limit = kDefaultLimit) : limit_(limit) {}

    // Starts from `config`, with no steps.
    void reset(const Configuration& config);

    // What changed in `config` since the last step becomes the step `action`, taken on `page`;
    // steps that could be redone are gone. Nothing changed: no step, false. With a `mergeKey`,
    // a step that follows one of the same key and page (and no undo or redo between) joins it,
    // so that typing into a field is one step.
    bool record(const Configuration& config, std::string action, int page,
                const std::string& mergeKey = {});
    // Takes what changed into the history without a step: state that is no edit of the user's,
    // such as which list the Command Lists tab showed last.
    void absorb(const Configuration& config);
    // After the bars' positions were taken from the utility's windows: they are no edit either.
    void absorbBarPositions(const Configuration& config);

    // `config` must hold no change since the last step (record first). Nothing to undo or
    // redo: nothing happens.
    std::optional<Done> undo(Configuration& config);
    std::optional<Done> redo(Configuration& config);

    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < steps_.size(); }
    // The action of the step that undo or redo would carry out ("" when none).
    const std::string& undoAction() const;
    const std::string& redoAction() const;
    std::size_t undoCount() const { return done_; }
    std::size_t redoCount() const { return steps_.size() - done_; }
    std::size_t limit() const { return limit_; }

    // Drops the steps and keeps only the copy, for measuring what the steps hold.
    void clearSteps();

private:
    struct Step {
        std::string action;
        int page = -1;
        std::string mergeKey;
        ConfigurationDelta delta;
    };

    std::size_t limit_;
    Configuration last_;
    std::deque<Step> steps_;
    std::size_t done_ = 0; // steps_[0, done_) can be undone
    bool mergeOpen_ = false;
};

} // namespace tarn
