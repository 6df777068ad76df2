#include "session/UndoHistory.h"

#include <algorithm>

#include "shared/Parallel.h"

namespace tarn {

namespace {

const std::string kNone;

} // namespace

void UndoHistory::takeCopy(const Configuration& config) {
    last_.header = config.header;
    last_.customColors = config.customColors;
    last_.global = config.global;
    last_.task = config.task;
    last_.alarm = config.alarm;
    last_.wallpaper = config.wallpaper;
    last_.sound = config.sound;
    last_.timers = config.timers;
    last_.hotKeys = config.hotKeys;
    last_.schedules = config.schedules;
    last_.strings = config.strings;
    last_.desktops = config.desktops;
    last_.lists.resize(config.lists.size());
    for (std::size_t i = 0; i < config.lists.size(); ++i) {
        CommandList& kept = last_.lists[i];
        kept.fixed = config.lists[i].fixed;
        kept.backgroundBitmap = config.lists[i].backgroundBitmap;
        ListItemArray().swap(kept.items);
    }
    prints_ = printsOf(config);
    held_.assign(config.lists.size(), false);
}

std::vector<std::uint64_t> UndoHistory::printsOf(const Configuration& config) {
    std::vector<std::uint64_t> prints(config.lists.size());
    // A full configuration's items (about 150 000) take a millisecond on one thread, at the
    // start and after every reload: shared out by runs of lists of about as many items.
    std::vector<std::size_t> ends;
    ends.reserve(config.lists.size());
    std::size_t items = 0;
    for (const CommandList& l : config.lists) {
        items += l.items.size();
        ends.push_back(items);
    }
    runOverRuns(ends, threadsFor(items, 16 * 1024, 8), [&](std::size_t first, std::size_t last) {
        for (std::size_t i = first; i < last; ++i) {
            prints[i] = ConfigurationDelta::itemsPrint(config.lists[i].items);
        }
    });
    return prints;
}

void UndoHistory::reprint(const Configuration& config, const ConfigurationDelta& delta) {
    release();
    std::vector<std::size_t> lists;
    bool countChanged = false;
    delta.changedLists(lists, countChanged);
    if (countChanged || prints_.size() != config.lists.size()) {
        prints_ = printsOf(config);
        held_.assign(config.lists.size(), false);
        return;
    }
    for (std::size_t i : lists) {
        prints_[i] = ConfigurationDelta::itemsPrint(config.lists[i].items);
    }
}

void UndoHistory::release() {
    if (held_.size() != last_.lists.size()) {
        dropItems();
        return;
    }
    for (std::size_t i = 0; i < last_.lists.size(); ++i) {
        if (held_[i]) {
            ListItemArray().swap(last_.lists[i].items);
            held_[i] = false;
        }
    }
}

void UndoHistory::dropItems() {
    for (CommandList& l : last_.lists) {
        ListItemArray().swap(l.items);
    }
    held_.assign(last_.lists.size(), false);
}

void UndoHistory::restart(const Configuration& config) {
    ++restarts_;
    reset(config);
}

void UndoHistory::reset(const Configuration& config) {
    takeCopy(config);
    steps_.clear();
    done_ = 0;
    mergeOpen_ = false;
}

void UndoHistory::watch(const Configuration& config, std::size_t list) {
    if (list >= config.lists.size() || list >= last_.lists.size() || held_[list]) {
        return;
    }
    if (ConfigurationDelta::itemsPrint(config.lists[list].items) != prints_[list]) {
        // Changed since the last step, unannounced: what it was is not known any more.
        restart(config);
    }
    last_.lists[list].items = config.lists[list].items;
    held_[list] = true;
}

void UndoHistory::watchLists(const Configuration& config, std::initializer_list<int> lists) {
    for (int list : lists) {
        if (list >= 0 && last_.lists.size() == config.lists.size()) {
            watch(config, static_cast<std::size_t>(list));
        }
    }
}

void UndoHistory::watchAllLists(const Configuration& config) {
    if (last_.lists.size() != config.lists.size()) {
        return;
    }
    for (std::size_t i = 0; i < config.lists.size(); ++i) {
        watch(config, i);
    }
}

bool UndoHistory::holdsAllLists() const {
    return std::all_of(held_.begin(), held_.end(), [](bool held) { return held; }) &&
           held_.size() == last_.lists.size();
}

bool UndoHistory::takeBackListsAndHotKeys(Configuration& config) const {
    if (!holdsAllLists()) {
        return false;
    }
    config.lists = last_.lists;
    config.hotKeys = last_.hotKeys;
    return true;
}

bool UndoHistory::record(const Configuration& config, std::string action, int page,
                         const std::string& mergeKey) {
    const bool merging = mergeOpen_ && !mergeKey.empty() && done_ == steps_.size() && done_ > 0 &&
                         steps_.back().mergeKey == mergeKey && steps_.back().page == page &&
                         !steps_.back().delta.changesItems();
    if (merging) {
        // The joined step runs from before the earlier one to now; it changed no items, so
        // their prints stand.
        steps_.back().delta.undo(last_, false);
        steps_.pop_back();
        --done_;
    }
    const std::vector<std::uint64_t> prints = printsOf(config);
    // The copy gives its held items to the step: it drops them right after anyway, and an
    // action that changed every list (an import) would otherwise hold them twice.
    std::optional<ConfigurationDelta> delta =
        ConfigurationDelta::takenFrom(last_, config, {prints_, prints, held_});
    if (!delta) {
        restart(config);
        return true;
    }
    if (delta->empty()) {
        release();
        mergeOpen_ = false;
        return merging; // the joined edits cancelled out: the earlier step is gone too
    }
    delta->redo(last_, false);
    // The copy now has the lists of `config` again, none of them held.
    dropItems();
    prints_ = prints;
    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
    steps_.push_back(Step{std::move(action), page, mergeKey, std::move(*delta)});
    if (steps_.size() > limit_) {
        steps_.pop_front();
    }
    done_ = steps_.size();
    mergeOpen_ = !mergeKey.empty();
    return true;
}

void UndoHistory::absorb(const Configuration& config) {
    takeCopy(config);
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
    return replay(steps_[--done_], config, false);
}

std::optional<UndoHistory::Done> UndoHistory::redo(Configuration& config) {
    if (!canRedo()) {
        return std::nullopt;
    }
    return replay(steps_[done_++], config, true);
}

UndoHistory::Done UndoHistory::replay(const Step& step, Configuration& config, bool forward) {
    step.delta.replay(config, forward);
    step.delta.replay(last_, forward, false);
    reprint(config, step.delta);
    mergeOpen_ = false;
    return Done{step.action, step.page, step.delta.place(!forward)};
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
