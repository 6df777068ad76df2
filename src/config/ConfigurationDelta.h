#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "config/Configuration.h"

namespace tarn {

// A stretch of a vector: from `at`, the elements `before` stand where `after` stand after the
// edit. One element moved from one place to another is kept as that move alone. It stands
// outside ConfigurationDelta because clang leaves the implicit assignments of a nested
// template with member initializers undefined when the enclosing class holds one of its
// instances.
template <class T> struct DeltaStretch {
    std::size_t at = 0;
    std::vector<T> before;
    std::vector<T> after;
    bool moved = false;
    std::size_t from = 0; // moved: the element at `from` before is at `to` after
    std::size_t to = 0;
};

// What one edit changed in a configuration, as copies of only the changed parts: per record,
// per timer and desktop, per text of ConfigStrings, and for the lists, hot keys and schedule
// entries the stretch of each vector that differs (within a list, the stretch of its items).
// Texts share their bytes, so a copy costs little. Applied in either direction it turns the
// configuration before the edit into the one after and back. The timer marks are left out:
// a timer once marked stays marked, so the utility takes its stored value at the next save
// whatever was undone.
class ConfigurationDelta {
public:
    // Where an edit took place, for showing it after an undo or redo: the first list it
    // changes and the first item there, the first hot key and schedule entry (-1: none).
    struct Place {
        int list = -1;
        int item = -1;
        int hotKey = -1;
        int schedule = -1;
        bool operator==(const Place&) const = default;
    };

    // What is known of the lists' items of a `before` that holds them only in part: a
    // fingerprint of each list's items (itemsPrint) before and after, and which lists of
    // `before` hold their items. Lists whose prints agree are taken as unchanged.
    struct ItemsKnown {
        const std::vector<std::uint64_t>& beforePrints;
        const std::vector<std::uint64_t>& afterPrints;
        const std::vector<bool>& held;
    };
    // What differs from `before` in `after`; nothing when items changed in a list whose items
    // `before` does not hold.
    static std::optional<ConfigurationDelta>
    between(const Configuration& before, const Configuration& after, const ItemsKnown& known);
    // The same, but what the delta keeps of `before`'s lists (their items, and whole lists
    // when the count changed) is moved out of it, not copied: for a copy of the configuration
    // that drops them right after. A large edit (an import replacing every list's items) then
    // holds the old items once, in the delta, instead of twice for a moment. `before` is left
    // without the items of every list whose items changed; when nothing is returned it may be
    // left so too.
    static std::optional<ConfigurationDelta>
    takenFrom(Configuration& before, const Configuration& after, const ItemsKnown& known);
    // A fingerprint of the items that tells copies of them (texts that share their bytes)
    // from items that were edited.
    static std::uint64_t itemsPrint(const ListItemArray& items);

    bool empty() const;
    // `config` is the state after the edit: it becomes the state before. Without `items`,
    // the lists' items are left alone and lists put back or added hold none (for a copy of
    // the configuration that keeps everything but the items).
    void undo(Configuration& config, bool items = true) const;
    // `config` is the state before the edit: it becomes the state after.
    void redo(Configuration& config, bool items = true) const;
    // Undoes the edit, or with `forward` redoes it.
    void replay(Configuration& config, bool forward, bool items = true) const;
    // Whether it changes the items of a list.
    bool changesItems() const;
    // The lists it changes one by one, and whether it adds or removes lists.
    void changedLists(std::vector<std::size_t>& lists, bool& countChanged) const;
    // `undone`: where it is after undo, otherwise after redo.
    Place place(bool undone) const;

    template <class T> using Stretch = DeltaStretch<T>;

private:
    static std::optional<ConfigurationDelta> betweenImpl(Configuration& before,
                                                         const Configuration& after,
                                                         const ItemsKnown& known, bool take);

    template <class T> struct Pair {
        T before;
        T after;
    };

    struct ListChange {
        std::size_t index = 0;
        std::optional<Pair<RecordBytes<CommandList::kFixedSize>>> fixed;
        std::optional<Pair<Text>> backgroundBitmap;
        std::optional<Stretch<ListItem>> items;
    };

    template <class T> using Indexed = std::vector<std::pair<std::size_t, Pair<T>>>;

    std::optional<Pair<FormatHeader>> header_;
    std::optional<Pair<CustomColors>> customColors_;
    std::optional<Pair<GlobalSettings>> global_;
    std::optional<Pair<TaskInfo>> task_;
    std::optional<Pair<AlarmInfo>> alarm_;
    std::optional<Pair<WallpaperInfo>> wallpaper_;
    std::optional<Pair<SoundInfo>> sound_;
    Indexed<TimerRecord> timers_;
    Indexed<VirtualDesktop> desktops_;
    Indexed<Text> strings_;
    // Lists of the same count are changed one by one; a list added or removed takes the
    // stretch of whole lists.
    std::vector<ListChange> listChanges_;
    std::optional<Stretch<CommandList>> lists_;
    std::optional<Stretch<HotKeyRecord>> hotKeys_;
    std::optional<Stretch<ScheduleRecord>> schedules_;
};

} // namespace tarn
