/*
 * Works out what differs between two configurations and keeps both sides of each difference, so
 * that the change can be played backward or forward later. betweenImpl compares the records one by
 * one and cuts each vector down to the single stretch that differs; replay puts one side of every
 * kept pair or stretch in place. Items that are not held in memory are known only by a print of
 * their array, and when such items turn out to be needed no delta is given. The delta holds no
 * reference to a configuration: undo expects one in the later state, redo one in the earlier
 * state.
 */
#include "config/ConfigurationDelta.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <type_traits>
#include <utility>

namespace tarn {

namespace {

// Texts copied from one another share their bytes: comparing the pointers first spares
// reading the bytes of the million texts an unchanged configuration holds.
bool same(const Text& a, const Text& b) {
    return (a.data() == b.data() && a.size() == b.size()) || a == b;
}

bool same(const CommandRecord& a, const CommandRecord& b) {
    return a.showState == b.showState && a.topMost == b.topMost &&
           a.switchToIfActive == b.switchToIfActive && same(a.commandText, b.commandText) &&
           same(a.workFolder, b.workFolder);
}

bool same(const ListItem& a, const ListItem& b) {
    return a.fixed == b.fixed && same(a.label, b.label) && same(a.toolTip, b.toolTip) &&
           same(a.iconSpec, b.iconSpec) && same(a.commands[0], b.commands[0]) &&
           same(a.commands[1], b.commands[1]) && same(a.commands[2], b.commands[2]);
}

// The cheap checks come first: different sizes settle it, and the same storage means the same
// items, so only distinct arrays of equal size are walked item by item.
bool sameItems(const ListItemArray& a, const ListItemArray& b) {
    if (a.size() != b.size()) {
        return false;
    }
    if (a.data() == b.data()) {
        return true;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!same(a[i], b[i])) {
            return false;
        }
    }
    return true;
}

bool same(const HotKeyRecord& a, const HotKeyRecord& b) {
    return a.fixed == b.fixed && same(a.windowCaptions, b.windowCaptions) &&
           same(a.command, b.command);
}

bool same(const ScheduleRecord& a, const ScheduleRecord& b) {
    return a == b;
}

bool same(const TimerRecord& a, const TimerRecord& b) {
    return a == b;
}

// The texts go first because they can often be settled by pointer; the full comparison at the end
// covers the remaining fields and runs only when all three texts agree.
bool same(const VirtualDesktop& a, const VirtualDesktop& b) {
    return same(a.name, b.name) && same(a.initialList, b.initialList) &&
           same(a.wallpaper, b.wallpaper) && a == b;
}

template <class T> using Stretch = ConfigurationDelta::Stretch<T>;

// The stretch where the two vectors differ: everything between their common beginning and
// their common end.
// With `take`, what the stretch keeps of `before` is moved out of it instead of copied.
template <class T, class Before>
std::optional<Stretch<T>> stretchBetween(Before& before, const std::vector<T>& after,
                                         bool take = false) {
    // With before A B C D and after A X C D, head stops at 1 and tail at 2, which leaves the
    // stretch at 1 with B before and X after.
    const std::size_t shorter = std::min(before.size(), after.size());
    std::size_t head = 0;
    while (head < shorter && same(before[head], after[head])) {
        ++head;
    }
    if (head == before.size() && head == after.size()) {
        return std::nullopt;
    }
    std::size_t tail = 0;
    // Bounded by what the head left of the shorter vector, so that no element is counted at both
    // ends. With before A A and after A, head is 1 and tail must stay 0; the stretch is then the
    // second A, removed at 1.
    while (tail < shorter - head &&
           same(before[before.size() - 1 - tail], after[after.size() - 1 - tail])) {
        ++tail;
    }
    Stretch<T> s;
    s.at = head;
    const std::size_t beforeEnd = before.size() - tail;
    const std::size_t afterEnd = after.size() - tail;
    const std::size_t n = beforeEnd - head;
    // A move keeps the length and needs two elements or more. It is kept as two positions only,
    // without copies of the elements, and nothing is taken out of `before` for it even when `take`
    // is set.
    if (n >= 2 && afterEnd - head == n) {
        // One element carried from one end of the stretch to the other (a drag, a move).
        auto equalRange = [](auto a, auto b, std::size_t count) {
            for (std::size_t i = 0; i < count; ++i) {
                if (!same(a[i], b[i])) {
                    return false;
                }
            }
            return true;
        };
        const auto b = before.begin() + static_cast<std::ptrdiff_t>(head);
        const auto a = after.begin() + static_cast<std::ptrdiff_t>(head);
        // First element carried to the end: A B C D becoming B C A D has head 0, tail 1 and n 3, A
        // matches the last place of the stretch and B C match one place earlier, so from is 0 and
        // to is 2. Two neighbours exchanged are also caught here.
        if (same(b[0], a[n - 1]) && equalRange(b + 1, a, n - 1)) {
            s.moved = true;
            s.from = head;
            s.to = head + n - 1;
            return s;
        }
        // Last element carried to the front: A B C becoming C A B gives from 2 and to 0.
        if (same(b[n - 1], a[0]) && equalRange(b, a + 1, n - 1)) {
            s.moved = true;
            s.from = head + n - 1;
            s.to = head;
            return s;
        }
    }
    const auto first = before.begin() + static_cast<std::ptrdiff_t>(head);
    const auto last = before.begin() + static_cast<std::ptrdiff_t>(beforeEnd);
    // Decided at compile time, because the taking branch below modifies `before` and would not
    // compile for a const vector.
    if constexpr (std::is_const_v<Before>) {
        s.before.assign(first, last);
    } else if (!take) {
        s.before.assign(first, last);
    } else {
        // Taken: the whole array when all of it changed, else the elements; the rest of
        // `before` goes too, so that its memory is given back now and not later.
        if (head == 0 && beforeEnd == before.size()) {
            s.before = std::move(before);
        } else {
            s.before.assign(std::make_move_iterator(first), std::make_move_iterator(last));
        }
        // Swapping with a fresh temporary releases the storage as well as the elements; clearing
        // would keep the capacity. The iterators above are invalid from here on, so this has to
        // come after the assignment.
        Before().swap(before);
    }
    // This side is copied in every case, since `after` is the configuration that stays in use.
    s.after.assign(after.begin() + static_cast<std::ptrdiff_t>(head),
                   after.begin() + static_cast<std::ptrdiff_t>(afterEnd));
    return s;
}

// Moves the element at `from` to `to`, the others closing up.
template <class T> void moveElement(std::vector<T>& v, std::size_t from, std::size_t to) {
    const auto f = v.begin() + static_cast<std::ptrdiff_t>(from);
    const auto t = v.begin() + static_cast<std::ptrdiff_t>(to);
    // Moving 0 to 2 in A B C D rotates the first three places to B C A D; moving 2 to 0 takes the
    // other branch and gives A B C D again. Equal positions rotate nothing.
    if (from < to) {
        std::rotate(f, f + 1, t + 1);
    } else {
        std::rotate(t, f, f + 1);
    }
}

// Puts `to` where `from` stands in the vector, starting at `at`.
template <class T>
void replace(std::vector<T>& v, std::size_t at, const std::vector<T>& from,
             const std::vector<T>& to) {
    // Only the size of `from` is used, its contents are not checked against the vector.
    // Overwriting the common part first keeps `first` valid, as nothing is reallocated before the
    // one insert or erase. In A B C at 1, B replaced by X Y overwrites B with X and inserts Y
    // before C.
    const auto first = v.begin() + static_cast<std::ptrdiff_t>(at);
    const std::size_t common = std::min(from.size(), to.size());
    std::copy(to.begin(), to.begin() + static_cast<std::ptrdiff_t>(common), first);
    if (to.size() > from.size()) {
        v.insert(first + static_cast<std::ptrdiff_t>(common),
                 to.begin() + static_cast<std::ptrdiff_t>(common), to.end());
    } else if (from.size() > to.size()) {
        v.erase(first + static_cast<std::ptrdiff_t>(common),
                first + static_cast<std::ptrdiff_t>(from.size()));
    }
}

// Backward is the same operation with the roles exchanged: `after` is replaced by `before`, and a
// move runs from `to` to `from`. The check looks at lengths only: a stretch at 1 that replaces two
// elements needs a vector of at least 3.
template <class T> void apply(std::vector<T>& v, const Stretch<T>& s, bool forward) {
    // A vector that does not have the stretch is left alone rather than run past its end.
    const std::size_t needed =
        s.moved ? std::max(s.from, s.to) + 1 : s.at + (forward ? s.before : s.after).size();
    if (needed > v.size()) {
        return;
    }
    if (s.moved) {
        forward ? moveElement(v, s.from, s.to) : moveElement(v, s.to, s.from);
    } else if (forward) {
        replace(v, s.at, s.before, s.after);
    } else {
        replace(v, s.at, s.after, s.before);
    }
}

// An empty slot means unchanged. Both values are kept, so applyRecord can go either way without
// the other configuration.
template <class R, class P>
void diffRecord(std::optional<P>& slot, const R& before, const R& after) {
    if (!(before == after)) {
        slot = P{before, after};
    }
}

template <class R, class P>
void applyRecord(const std::optional<P>& slot, R& record, bool forward) {
    if (slot) {
        record = forward ? slot->after : slot->before;
    }
}

template <class R, std::size_t N, class V>
void diffArray(V& out, const std::array<R, N>& before, const std::array<R, N>& after) {
    for (std::size_t i = 0; i < N; ++i) {
        if (!same(before[i], after[i])) {
            out.push_back({i, {before[i], after[i]}});
        }
    }
}

template <class R, std::size_t N, class V>
void applyArray(const V& changes, std::array<R, N>& records, bool forward) {
    // The indices need no check as long as the changes were made by diffArray over an array of the
    // same size, which is how betweenImpl and replay pair them.
    for (const auto& [i, pair] : changes) {
        records[i] = forward ? pair.after : pair.before;
    }
}

} // namespace

std::optional<ConfigurationDelta> ConfigurationDelta::between(const Configuration& before,
                                                              const Configuration& after,
                                                              const ItemsKnown& known) {
    // Nothing is taken: the const_cast only shares the code of takenFrom.
    return betweenImpl(const_cast<Configuration&>(before), after, known, false);
}

// Spares copying the earlier items and lists by moving them into the delta. `before` is no longer
// a whole configuration after the call: arrays of changed lists may have been emptied, so it must
// not be read as the earlier state any more.
std::optional<ConfigurationDelta> ConfigurationDelta::takenFrom(Configuration& before,
                                                                const Configuration& after,
                                                                const ItemsKnown& known) {
    return betweenImpl(before, after, known, true);
}

// An empty result does not mean that nothing changed, but that a difference lies in items that are
// not held; equal configurations give a delta for which empty() is true. `known` is indexed by
// list position, `held` and `beforePrints` as in `before`, `afterPrints` as in `after`. The
// timerChanges of the configurations take no part in the delta.
std::optional<ConfigurationDelta> ConfigurationDelta::betweenImpl(Configuration& before,
                                                                  const Configuration& after,
                                                                  const ItemsKnown& known,
                                                                  bool take) {
    ConfigurationDelta d;
    diffRecord(d.header_, before.header, after.header);
    diffRecord(d.customColors_, before.customColors, after.customColors);
    diffRecord(d.global_, before.global, after.global);
    diffRecord(d.task_, before.task, after.task);
    diffRecord(d.alarm_, before.alarm, after.alarm);
    diffRecord(d.wallpaper_, before.wallpaper, after.wallpaper);
    diffRecord(d.sound_, before.sound, after.sound);
    diffArray(d.timers_, before.timers, after.timers);
    diffArray(d.desktops_, before.desktops, after.desktops);
    diffArray(d.strings_, before.strings.texts, after.strings.texts);

    // With equal counts the lists are paired by position, so two lists that changed places are
    // recorded as two changed lists and not as a move.
    if (before.lists.size() == after.lists.size()) {
        for (std::size_t i = 0; i < before.lists.size(); ++i) {
            CommandList& b = before.lists[i];
            const CommandList& a = after.lists[i];
            ListChange change;
            change.index = i;
            if (!(b.fixed == a.fixed)) {
                change.fixed = Pair<RecordBytes<CommandList::kFixedSize>>{b.fixed, a.fixed};
            }
            if (!same(b.backgroundBitmap, a.backgroundBitmap)) {
                change.backgroundBitmap = Pair<Text>{b.backgroundBitmap, a.backgroundBitmap};
            }
            // Held items are compared, the others known by their prints alone.
            if (known.held[i]) {
                change.items = stretchBetween(b.items, a.items, take);
            } else if (known.beforePrints[i] != known.afterPrints[i]) {
                // The prints show that the items differ but not how, and the earlier items are not
                // here to be kept for an undo.
                return std::nullopt;
            }
            if (change.fixed || change.backgroundBitmap || change.items) {
                d.listChanges_.push_back(std::move(change));
            }
        }
    } else {
        // Whole lists: the same when their records and their items' prints agree.
        const auto& bp = known.beforePrints;
        const auto& ap = known.afterPrints;
        // `bi` and `ai` differ when the common end is compared, because the counts do. A differing
        // print is enough to call lists different; an equal one is backed by a real comparison
        // where the items are held.
        auto sameList = [&](std::size_t bi, std::size_t ai) {
            const CommandList& b = before.lists[bi];
            const CommandList& a = after.lists[ai];
            return b.fixed == a.fixed && same(b.backgroundBitmap, a.backgroundBitmap) &&
                   bp[bi] == ap[ai] && (!known.held[bi] || sameItems(b.items, a.items));
        };
        const std::size_t nb = before.lists.size();
        const std::size_t na = after.lists.size();
        const std::size_t shorter = std::min(nb, na);
        std::size_t head = 0;
        while (head < shorter && sameList(head, head)) {
            ++head;
        }
        std::size_t tail = 0;
        while (tail < shorter - head && sameList(nb - 1 - tail, na - 1 - tail)) {
            ++tail;
        }
        // Undo has to put these lists back with their items, so each of them must be held. With
        // list 2 of five removed, head and tail are both 2 and only list 2 is checked; the lists
        // around it may stay unheld.
        for (std::size_t i = head; i < nb - tail; ++i) {
            if (!known.held[i]) {
                return std::nullopt;
            }
        }
        Stretch<CommandList> lists;
        lists.at = head;
        const auto first = before.lists.begin() + static_cast<std::ptrdiff_t>(head);
        const auto last = before.lists.begin() + static_cast<std::ptrdiff_t>(nb - tail);
        if (take) {
            lists.before.assign(std::make_move_iterator(first), std::make_move_iterator(last));
        } else {
            lists.before.assign(first, last);
        }
        lists.after.assign(after.lists.begin() + static_cast<std::ptrdiff_t>(head),
                           after.lists.begin() + static_cast<std::ptrdiff_t>(na - tail));
        d.lists_ = std::move(lists);
    }
    // The const view picks the copying branch of stretchBetween, so hot keys and schedules stay in
    // `before` even when it is being taken from.
    d.hotKeys_ = stretchBetween(std::as_const(before.hotKeys), after.hotKeys);
    d.schedules_ = stretchBetween(std::as_const(before.schedules), after.schedules);
    return d;
}

std::uint64_t ConfigurationDelta::itemsPrint(const ListItemArray& items) {
    // Per item a sum of its words (fixed bytes, where its texts are and how long), then one
    // multiplication: a large configuration is printed in about the time it takes to read it.
    auto text = [](const Text& t) {
        // The address stands in for the characters, so equal texts stored in different places
        // print differently. Prints can therefore be compared only within one run and while the
        // texts stay where they are.
        return reinterpret_cast<std::uintptr_t>(t.data()) ^
               (static_cast<std::uint64_t>(t.size()) << 40);
    };
    // The size goes into the start value, so arrays of different length begin from different
    // states.
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ items.size();
    for (const ListItem& item : items) {
        std::uint64_t words[2];
        // Takes the first 16 bytes of the record, which must have at least that many; copying
        // avoids reading 64-bit words from a byte array that may not be aligned for them.
        std::memcpy(words, item.fixed.bytes.data(), sizeof words);
        std::uint64_t x = words[0] ^ (words[1] << 1);
        x += text(item.label);
        x += text(item.toolTip) << 1;
        x += text(item.iconSpec) << 2;
        // Each field gets a shift of its own, so that a text moved to another field changes the
        // sum: the label, tool tip and icon use 0, 1 and 2, the first command 3, 4 and 5, the next
        // 6, 7 and 8.
        int shift = 3;
        for (const CommandRecord& c : item.commands) {
            x += ((static_cast<std::uint64_t>(c.showState) << 32) ^ c.topMost ^
                  (static_cast<std::uint64_t>(c.switchToIfActive) << 16))
                 << shift;
            x += text(c.commandText) << (shift + 1);
            x += text(c.workFolder) << (shift + 2);
            shift += 3;
        }
        // The running value enters each multiplication, which makes the order of the items count.
        // Multiplying carries bits only upward, so the shift after it brings high bits back down
        // for the next item.
        h = (h ^ x) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 29;
    }
    return h;
}

// Appends to `lists` without clearing it. When the number of lists changed no single list is
// named, since betweenImpl then fills lists_ and leaves listChanges_ empty; the caller has to look
// at `countChanged` first.
void ConfigurationDelta::changedLists(std::vector<std::size_t>& lists, bool& countChanged) const {
    countChanged = lists_.has_value();
    for (const ListChange& c : listChanges_) {
        lists.push_back(c.index);
    }
}

bool ConfigurationDelta::changesItems() const {
    return lists_.has_value() ||
           std::any_of(listChanges_.begin(), listChanges_.end(),
                       [](const ListChange& c) { return c.items.has_value(); });
}

bool ConfigurationDelta::empty() const {
    return !header_ && !customColors_ && !global_ && !task_ && !alarm_ && !wallpaper_ && !sound_ &&
           timers_.empty() && desktops_.empty() && strings_.empty() && listChanges_.empty() &&
           !lists_ && !hotKeys_ && !schedules_;
}

namespace {

// With `items` false the fixed part and the bitmap of a list are still applied and only its items
// are left as they are, for a configuration that does not hold them. A change for a list the
// configuration does not have is skipped.
template <class Delta>
void applyLists(const Delta& changes, Configuration& c, bool forward, bool items) {
    for (const auto& change : changes) {
        if (change.index >= c.lists.size()) {
            continue;
        }
        CommandList& list = c.lists[change.index];
        applyRecord(change.fixed, list.fixed, forward);
        applyRecord(change.backgroundBitmap, list.backgroundBitmap, forward);
        if (change.items && items) {
            apply(list.items, *change.items, forward);
        }
    }
}

template <class S>
void applyWholeLists(Configuration& c, const S& lists, bool forward, bool items) {
    apply(c.lists, lists, forward);
    if (!items && !lists.moved) {
        // Lists put in hold no items here.
        const std::size_t n = (forward ? lists.after : lists.before).size();
        for (std::size_t i = lists.at; i < lists.at + n; ++i) {
            // Swapping gives the storage back too, which clearing alone would not.
            ListItemArray().swap(c.lists[i].items);
        }
    }
}

} // namespace

// The steps touch separate parts of the configuration, and a delta from betweenImpl has either
// changes of single lists or a stretch of whole lists, so list positions are not shifted between
// the two.
void ConfigurationDelta::replay(Configuration& c, bool forward, bool items) const {
    applyRecord(header_, c.header, forward);
    applyRecord(customColors_, c.customColors, forward);
    applyRecord(global_, c.global, forward);
    applyRecord(task_, c.task, forward);
    applyRecord(alarm_, c.alarm, forward);
    applyRecord(wallpaper_, c.wallpaper, forward);
    applyRecord(sound_, c.sound, forward);
    applyArray(timers_, c.timers, forward);
    applyArray(desktops_, c.desktops, forward);
    applyArray(strings_, c.strings.texts, forward);
    applyLists(listChanges_, c, forward, items);
    if (lists_) {
        applyWholeLists(c, *lists_, forward, items);
    }
    if (hotKeys_) {
        apply(c.hotKeys, *hotKeys_, forward);
    }
    if (schedules_) {
        apply(c.schedules, *schedules_, forward);
    }
}

// `c` must be in the state the delta leads to, and for redo in the state it starts from; positions
// and lengths are taken from there.
void ConfigurationDelta::undo(Configuration& c, bool items) const {
    replay(c, false, items);
}

void ConfigurationDelta::redo(Configuration& c, bool items) const {
    replay(c, true, items);
}

namespace {

// Gives -1 for no change. A moved element is found at `from` once undone and at `to` otherwise.
// For other changes it is the start of the stretch, which can lie one past the end: removing the
// last of five elements gives 4 while only 0 to 3 remain.
template <class T> int placeOf(const std::optional<Stretch<T>>& s, bool undone) {
    if (!s) {
        return -1;
    }
    if (s->moved) {
        return static_cast<int>(undone ? s->from : s->to);
    }
    return static_cast<int>(s->at);
}

} // namespace

ConfigurationDelta::Place ConfigurationDelta::place(bool undone) const {
    Place p;
    // Only the first changed list is reported. When whole lists were added or removed the item is
    // not set, as there is no single list whose items changed.
    if (!listChanges_.empty()) {
        const ListChange& first = listChanges_.front();
        p.list = static_cast<int>(first.index);
        p.item = placeOf(first.items, undone);
    } else {
        p.list = placeOf(lists_, undone);
    }
    p.hotKey = placeOf(hotKeys_, undone);
    p.schedule = placeOf(schedules_, undone);
    return p;
}

} // namespace tarn
