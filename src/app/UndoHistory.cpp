#include "app/UndoHistory.h"

#include <algorithm>

namespace tarn {

namespace {

const std::string kNone;

} // namespace

void UndoHistory::reset(const Configuration& config) {
    last_ = config;
    steps_.clear();
    done_ = 0;
    mergeOpen_ = false;
}

bool UndoHistory::record(const Configuration& config, std::string action, int page,
                         const std::string& mergeKey) {
    const bool merging = mergeOpen_ && !mergeKey.empty() && done_ == steps_.size() && done_ > 0 &&
                         steps_.back().mergeKey == mergeKey && steps_.back().page == page;
    if (merging) {
        // The joined step runs from before the earlier one to now.
        steps_.back().delta.undo(last_);
        steps_.pop_back();
        --done_;
    }
    ConfigurationDelta delta = ConfigurationDelta::between(last_, config);
    if (delta.empty()) {
        mergeOpen_ = false;
        return merging; // the joined edits cancelled out: the earlier step is gone too
    }
    delta.redo(last_);
    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
    steps_.push_back(Step{std::move(action), page, mergeKey, std::move(delta)});
    if (steps_.size() > limit_) {
        steps_.pop_front();
    }
    done_ = steps_.size();
    mergeOpen_ = !mergeKey.empty();
    return true;
}

void UndoHistory::absorb(const Configuration& config) {
    const ConfigurationDelta delta = ConfigurationDelta::between(last_, config);
    delta.redo(last_);
}

void UndoHistory::absorbBarPositions(const Configuration& config) {
    const std::size_t n = std::min(last_.lists.size(), config.lists.size());
    for (std::size_t i = 0; i < n; ++i) {
        CommandList& kept = last_.lists[i];
        const CommandList& now = config.lists[i];
        if (kept.listName() != now.listName()) {
            continue;
        }
        for (FloatField f : {CommandList::barLeft, CommandList::barWidth, CommandList::barTop,
                             CommandList::barHeight}) {
            std::copy_n(now.fixed.bytes.begin() + f.offset, 4, kept.fixed.bytes.begin() + f.offset);
        }
    }
}

std::optional<UndoHistory::Done> UndoHistory::undo(Configuration& config) {
    if (!canUndo()) {
        return std::nullopt;
    }
    const Step& step = steps_[--done_];
    step.delta.undo(config);
    step.delta.undo(last_);
    mergeOpen_ = false;
    return Done{step.action, step.page, step.delta.place(true)};
}

std::optional<UndoHistory::Done> UndoHistory::redo(Configuration& config) {
    if (!canRedo()) {
        return std::nullopt;
    }
    const Step& step = steps_[done_++];
    step.delta.redo(config);
    step.delta.redo(last_);
    mergeOpen_ = false;
    return Done{step.action, step.page, step.delta.place(false)};
}

const std::string& UndoHistory::undoAction() const {
    return canUndo() ? steps_[done_ - 1].action : kNone;
}

const std::string& UndoHistory::redoAction() const {
    return canRedo() ? steps_[done_].action : kNone;
}

void UndoHistory::clearSteps() {
    steps_.clear();
    done_ = 0;
    mergeOpen_ = false;
}

} // namespace tarn
