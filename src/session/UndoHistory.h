#pragma once

#include <cstddef>
#include <deque>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "config/Configuration.h"
#include "config/ConfigurationDelta.h"

namespace tarn {

// Undo and redo while the sheet is open: one step per user action, each holding only what the
// action changed. The history keeps its own copy of the configuration as it stood after the
// last step (texts shared), but of the lists' items only a fingerprint per list: the items are
// most of a large configuration. A page that is about to change the items of lists says so
// first (watchLists), and the copy then takes those lists' items until the step is taken. A
// step is what differs from the copy after an action. Items that changed unannounced cannot
// be undone: the history then starts anew from the configuration as it is. It works on the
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
    // An action is about to change the items of these lists (indexes in `config`, which holds
    // no change since the last step); the copy takes their items until the step is taken.
    void watchLists(const Configuration& config, std::initializer_list<int> lists);
    void watchAllLists(const Configuration& config);
    // Whether every list's items are in the copy (after watchAllLists), so that what an action
    // does to the lists and hot keys can be taken back.
    bool holdsAllLists() const;
    // Puts the lists and hot keys of `config` back as the copy holds them: an action stopped
    // part-way (a cancelled import) is taken back whole, and the next record finds no step.
    // Only while holdsAllLists(); false, and nothing changed, otherwise.
    bool takeBackListsAndHotKeys(Configuration& config) const;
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
    // How often changed items that were not watched made the history start anew.
    int restarts() const { return restarts_; }

private:
    struct Step {
        std::string action;
        int page = -1;
        std::string mergeKey;
        ConfigurationDelta delta;
    };

    // The copy without items, the prints of the live lists' items, and no list held.
    void takeCopy(const Configuration& config);
    void watch(const Configuration& config, std::size_t list);
    void release();
    // Empties the items of every list of the copy: none is held.
    void dropItems();
    // Undoes the step, or with `forward` redoes it, on `config` and on the copy.
    Done replay(const Step& step, Configuration& config, bool forward);
    // After an undo or redo of `delta`: the prints of the lists it changed.
    void reprint(const Configuration& config, const ConfigurationDelta& delta);
    void restart(const Configuration& config);
    static std::vector<std::uint64_t> printsOf(const Configuration& config);

    std::size_t limit_;
    Configuration last_;
    std::vector<std::uint64_t> prints_; // per list of last_
    std::vector<bool> held_;            // per list of last_: its items are in last_
    int restarts_ = 0;
    std::deque<Step> steps_;
    std::size_t done_ = 0; // steps_[0, done_) can be undone
    bool mergeOpen_ = false;
};

} // namespace tarn
