/*
 * Plays the part of a system from scripted public members and logs calls, so that a test can
 * arrange answers and check what was asked. Window calls look in two lists, the link's windows and
 * the desktop's; a window is ours while it has a handler. A sent message reaches that handler at
 * once, a posted one waits in a queue until processIncoming. File calls strip trailing separators
 * and combine three maps into one answer about a path's kind. Wallpaper and screen saver calls
 * share one list of media values.
 */
#include "platform/FakePlatform.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace tarn {

WindowHandle FakePlatform::addWindow(Window added) {
    return addTo(windows, std::move(added));
}

WindowHandle FakePlatform::addDesktopWindow(Window added) {
    return addTo(desktop, std::move(added));
}

// A handle set by the caller is kept unchecked. Otherwise the counter skips handles taken in
// either list: if a test has used 0x1000 itself, the first automatic one is 0x1001. The counter
// only grows, so it does not hand out the handle of an unregistered window again.
WindowHandle FakePlatform::addTo(std::vector<Window>& list, Window added) {
    if (added.handle == kNoWindow) {
        while (window(m_nextHandle) != nullptr) {
            ++m_nextHandle;
        }
        added.handle = m_nextHandle++;
    }
    list.push_back(std::move(added));
    return list.back().handle;
}

WindowHandle FakePlatform::addWindow(const std::string& windowClass, const std::string& title,
                                     const Rect& rect) {
    Window added;
    added.windowClass = windowClass;
    added.title = title;
    added.rect = rect;
    return addWindow(std::move(added));
}

// The link's windows are searched before the desktop's, so they win if both hold the handle. The
// pointer leads into a vector: adding or removing windows can invalidate it.
FakePlatform::Window* FakePlatform::window(WindowHandle handle) {
    const auto same = [handle](const Window& w) { return w.handle == handle; };
    if (auto found = std::find_if(windows.begin(), windows.end(), same); found != windows.end()) {
        return &*found;
    }
    auto found = std::find_if(desktop.begin(), desktop.end(), same);
    return found == desktop.end() ? nullptr : &*found;
}

std::optional<std::int64_t> FakePlatform::deliver(WindowHandle target, std::uint32_t message,
                                                  std::int64_t wParam, std::int64_t lParam) {
    // Only messages that find a handler are recorded as delivered. A window registered with an
    // empty handler still counts as ours and answers 0, unlike the nullopt for a foreign one.
    auto found = m_handlers.find(target);
    if (found == m_handlers.end()) {
        return std::nullopt;
    }
    delivered.push_back({target, message, wParam, lParam});
    // A copy: the handler may unregister its own window.
    MessageHandler handler = found->second;
    return handler ? handler(message, wParam, lParam) : 0;
}

std::vector<WindowInfo> FakePlatform::topLevelWindows() {
    ++windowLooks;
    std::vector<WindowInfo> result;
    for (const Window& w : windows) {
        result.push_back({w.handle, w.windowClass, w.title, w.visible});
    }
    return result;
}

WindowHandle FakePlatform::findWindow(const std::string& windowClass,
                                      const std::optional<std::string>& title) {
    ++windowLooks;
    for (const Window& w : windows) {
        // Without a title any window of the class matches; the first in list order wins. An empty
        // title is a real condition and matches only untitled windows.
        if (w.windowClass == windowClass && (!title || w.title == *title)) {
            return w.handle;
        }
    }
    return kNoWindow;
}

// The request is recorded even if it fails. A foreign window whose reply is nullopt plays a hung
// program and cannot be brought to front.
bool FakePlatform::bringToFront(WindowHandle target) {
    broughtToFront.push_back(target);
    const Window* w = window(target);
    return w != nullptr && (isOurs(target) || w->reply.has_value());
}

std::optional<std::int64_t> FakePlatform::sendMessage(WindowHandle target, std::uint32_t message,
                                                      std::int64_t wParam, std::int64_t lParam) {
    sent.push_back({target, message, wParam, lParam});
    // Our own window's handler runs inside this call. For a foreign window the scripted reply is
    // the answer, so nullopt means either that the window is missing or that it does not answer.
    if (isOurs(target)) {
        return deliver(target, message, wParam, lParam);
    }
    const Window* w = window(target);
    return w == nullptr ? std::nullopt : w->reply;
}

bool FakePlatform::postMessage(WindowHandle target, std::uint32_t message, std::int64_t wParam,
                               std::int64_t lParam) {
    posted.push_back({target, message, wParam, lParam});
    // Only messages to our windows are queued. For a foreign window the result merely tells
    // whether it exists; nothing is delivered.
    if (isOurs(target)) {
        m_queue.push_back({target, message, wParam, lParam});
#ifndef _WIN32
        m_queued.raise();
#endif
        return true;
    }
    return window(target) != nullptr;
}

std::optional<Rect> FakePlatform::windowRect(WindowHandle target) {
    const Window* w = window(target);
    return w == nullptr ? std::nullopt : std::optional<Rect>(w->rect);
}

std::vector<DesktopWindow> FakePlatform::windowsOfSameProcess(WindowHandle target,
                                                              const std::string& windowClass) {
    ++windowLooks;
    std::vector<DesktopWindow> result;
    const Window* owner = window(target);
    if (owner == nullptr) {
        return result;
    }
    for (const Window& w : windows) {
        // Process 0 means unknown, so such a window is matched by address and finds only itself,
        // not the other windows of process 0. The class must fit in either case: even the target
        // is left out when its class differs.
        const bool same = owner->process != 0 ? w.process == owner->process : &w == owner;
        if (same && w.windowClass == windowClass) {
            result.push_back({w.handle, w.title, w.windowClass, w.rect, w.visible});
        }
    }
    return result;
}

// The process stays 0, so windowsOfSameProcess treats this window as standing alone. The handler
// is stored under the handle addWindow chose, and from then on isOurs is true.
WindowHandle FakePlatform::registerWindow(const std::string& windowClass, const std::string& title,
                                          const Rect& rect, MessageHandler handler) {
    Window ours;
    ours.windowClass = windowClass;
    ours.title = title;
    ours.rect = rect;
    ours.moduleFileName = program;
    WindowHandle handle = addWindow(std::move(ours));
    m_handlers[handle] = std::move(handler);
    return handle;
}

void FakePlatform::updateWindow(WindowHandle target, const std::string& title, const Rect& rect) {
    // Foreign windows are left alone, even when the handle exists.
    if (Window* w = window(target); w != nullptr && isOurs(target)) {
        w->title = title;
        w->rect = rect;
    }
}

void FakePlatform::unregisterWindow(WindowHandle target) {
    if (!isOurs(target)) {
        return;
    }
    m_handlers.erase(target);
    std::erase_if(windows, [target](const Window& w) { return w.handle == target; });
    // Messages still waiting for the window go with it. The wake signal may be cleared only when
    // the queue is empty, or messages for our other windows would wait unnoticed.
    std::erase_if(m_queue, [target](const Message& m) { return m.window == target; });
#ifndef _WIN32
    if (m_queue.empty()) {
        m_queued.clear();
    }
#endif
}

void FakePlatform::processIncoming(int /*timeoutMs*/) {
    ++processIncomingCalls;
    // Handlers may post again; those wait for the next call, as they would on a real queue.
    std::vector<Message> queue;
    // Emptying the queue and the signal before any handler runs lets a handler's own post raise
    // the signal again. If a handler unregisters a window that has messages later in this batch,
    // deliver finds no handler for them and drops them.
    queue.swap(m_queue);
#ifndef _WIN32
    m_queued.clear();
#endif
    for (const Message& m : queue) {
        deliver(m.window, m.message, m.wParam, m.lParam);
    }
}

// There is no descriptor to wait on under Windows, hence -1.
int FakePlatform::incomingDescriptor() {
#ifndef _WIN32
    return m_queued.fd();
#else
    return -1;
#endif
}

MouseButtons FakePlatform::mouseButtons() {
    ++mouseButtonReads;
    return buttons;
}

void FakePlatform::disableHotKeys(bool disable) {
    libraryCalls.push_back({"DisableHotKeys", disable ? 1 : 0, 0});
}

std::string FakePlatform::moduleFileNameOfWindow(WindowHandle target) {
    libraryCalls.push_back({"GetAModuleFileName", static_cast<std::int64_t>(target), 0});
    const Window* w = window(target);
    return w == nullptr ? std::string() : w->moduleFileName;
}

void FakePlatform::trayMonitor(WindowHandle notify, WindowHandle owner) {
    libraryCalls.push_back(
        {"TrayMonitor", static_cast<std::int64_t>(notify), static_cast<std::int64_t>(owner)});
}

WindowHandle FakePlatform::trayMonitorWindow() {
    libraryCalls.push_back({"GetTrayMonitorHwnd", 0, 0});
    return trayMonitorResult;
}

std::vector<DesktopWindow> FakePlatform::desktopWindows() {
    std::vector<DesktopWindow> result;
    for (const Window& w : desktop) {
        // Child windows are in the same list but are passed over here; describeWindow still finds
        // them by handle.
        if (w.parent == kNoWindow) {
            result.push_back({w.handle, w.title, w.windowClass, w.rect, w.visible});
        }
    }
    return result;
}

WindowHandle FakePlatform::desktopWindowOfNativeId(std::uint64_t nativeId) {
    auto found = nativeIds.find(nativeId);
    return found == nativeIds.end() ? kNoWindow : found->second;
}

std::optional<DesktopWindow> FakePlatform::describeWindow(WindowHandle target) {
    const Window* w = window(target);
    if (w == nullptr) {
        return std::nullopt;
    }
    return DesktopWindow{w->handle, w->title, w->windowClass, w->rect, w->visible};
}

WindowHandle FakePlatform::topLevelWindowOf(WindowHandle target) {
    const Window* w = window(target);
    // Bounded, so that a scripted loop of parents cannot hang a test.
    for (std::size_t depth = 0; w != nullptr && w->parent != kNoWindow && depth < 64; ++depth) {
        w = window(w->parent);
    }
    // A parent handle that names no window ends the walk with kNoWindow. In a loop the walk stops
    // after 64 steps wherever it stands; for two windows that hold each other, that is the
    // starting one.
    return w == nullptr ? kNoWindow : w->handle;
}

std::string FakePlatform::programOfWindow(WindowHandle target) {
    const Window* w = window(target);
    return w == nullptr ? std::string() : w->moduleFileName;
}

std::string FakePlatform::normalized(const std::string& path) const {
    std::string result = path;
    // The size check keeps the root: "/opt/" becomes "/opt", but "/" stays "/".
    while (result.size() > 1 && result.back() == separator) {
        result.pop_back();
    }
    return result;
}

// The order decides: an entry in fileKinds beats the listings and contents, so a test can declare
// a path Missing although its contents are scripted. A path in both other maps is a folder.
FileKind FakePlatform::kindOf(const std::string& path) const {
    const std::string key = normalized(path);
    if (auto kind = fileKinds.find(key); kind != fileKinds.end()) {
        return kind->second;
    }
    if (folderListings.count(key) != 0) {
        return FileKind::Folder;
    }
    return fileContents.count(key) != 0 ? FileKind::File : FileKind::Missing;
}

bool FakePlatform::touched(const std::string& pathPrefix) const {
    return std::any_of(fileQueries.begin(), fileQueries.end(), [&](const FileQuery& query) {
        return query.path.compare(0, pathPrefix.size(), pathPrefix) == 0;
    });
}

std::string FakePlatform::addEntry(const std::string& folder, const FolderEntry& entry,
                                   const std::string& contents) {
    const std::string key = normalized(folder);
    folderListings[key].push_back(entry);
    std::string path = key;
    // A root folder already ends in the separator: "/" and "a" give "/a", not "//a".
    if (path.empty() || path.back() != separator) {
        path += separator;
    }
    path += entry.name;
    switch (entry.kind) {
    case FolderEntry::Kind::File:
        fileContents[path] = contents;
        break;
    case FolderEntry::Kind::Folder:
        // The bare operator[] creates an empty listing if there is none and leaves an existing one
        // as it is.
        folderListings[path]; // an empty folder until entries are added
        break;
    case FolderEntry::Kind::LinkToFolder:
        // A link gets a kind but no listing, so fileKind says Folder while listFolder gives
        // nothing until entries are added under its path.
        fileKinds[path] = FileKind::Folder;
        break;
    }
    return path;
}

std::string FakePlatform::addDesktopEntry(const std::string& folder, const std::string& name,
                                          DesktopEntry entry) {
    std::string path = addEntry(folder, {name, FolderEntry::Kind::File, 0, 0});
    desktopEntries[path] = std::move(entry);
    return path;
}

std::optional<std::vector<FolderEntry>> FakePlatform::listFolder(const std::string& folder) {
    fileQueries.push_back({"listFolder", folder});
    auto found = folderListings.find(normalized(folder));
    // Both must hold: a listing has to exist, and no override in fileKinds may say that the path
    // is something else.
    if (found == folderListings.end() || kindOf(folder) != FileKind::Folder) {
        return std::nullopt;
    }
    return found->second;
}

FileKind FakePlatform::fileKind(const std::string& path) {
    fileQueries.push_back({"fileKind", path});
    return kindOf(path);
}

std::optional<std::string> FakePlatform::readFile(const std::string& path, std::size_t maxBytes) {
    fileQueries.push_back({"readFile", path});
    auto found = fileContents.find(normalized(path));
    if (found == fileContents.end() || kindOf(path) != FileKind::File ||
        found->second.size() > maxBytes) {
        return std::nullopt;
    }
    return found->second;
}

std::vector<std::string> FakePlatform::specialFolders(SpecialFolder which) {
    auto found = specials.find(which);
    return found == specials.end() ? std::vector<std::string>{} : found->second;
}

std::optional<DesktopEntry> FakePlatform::readDesktopEntry(const std::string& path) {
    fileQueries.push_back({"readDesktopEntry", path});
    // A scripted entry wins, and then neither the contents nor the library are consulted. The
    // other way goes through readFile, which adds a second query to the record and refuses files
    // over 1 MiB.
    if (auto found = desktopEntries.find(normalized(path)); found != desktopEntries.end()) {
        return found->second;
    }
    if (desktopLibrary == nullptr) {
        return std::nullopt;
    }
    const std::optional<std::string> contents = readFile(path, 1024 * 1024);
    return contents ? desktopLibrary->readDesktopEntry(*contents) : std::nullopt;
}

bool FakePlatform::onRemovableDrive(const std::string& path) {
    return std::any_of(removablePrefixes.begin(), removablePrefixes.end(),
                       [&](const std::string& prefix) {
                           if (path.size() < prefix.size()) {
                               return false;
                           }
                           for (std::size_t i = 0; i < prefix.size(); ++i) {
                               // Through unsigned char, because tolower is undefined for negative
                               // values, which bytes above 127 can be in a plain char.
                               const auto a = static_cast<unsigned char>(path[i]);
                               const auto b = static_cast<unsigned char>(prefix[i]);
                               if (std::tolower(a) != std::tolower(b)) {
                                   return false;
                               }
                           }
                           return true;
                       });
}

std::string FakePlatform::expandHomeFolder(const std::string& path) {
    if (path.empty() || path.front() != '~') {
        return path;
    }
    // With "~ann/x" the separator is at 4, so the name is "ann" and "/x" is appended to that home.
    // "~" and "~/x" look up the empty name. Without a separator the name runs to the end; an
    // unknown user leaves the path unchanged.
    const std::size_t end = std::min(path.find(separator), path.size());
    const auto home = homeFolders.find(path.substr(1, end - 1));
    return home == homeFolders.end() ? path : home->second + path.substr(end);
}

std::optional<std::string> FakePlatform::resolveBareName(const std::string& name) {
    fileQueries.push_back({"resolveBareName", name});
    // A backslash or a drive such as "C:tool" also makes a name not bare, whatever the separator.
    // Such a name is returned as given, without checking that it exists.
    const bool bare = name.find(separator) == std::string::npos &&
                      name.find('\\') == std::string::npos && (name.size() < 2 || name[1] != ':');
    if (!bare) {
        return name;
    }
    auto found = bareNames.find(name);
    if (found == bareNames.end()) {
        return std::nullopt;
    }
    return found->second;
}

int FakePlatform::iconCount(const std::string& path) {
    fileQueries.push_back({"iconCount", path});
    auto found = iconCounts.find(normalized(path));
    return found == iconCounts.end() ? 0 : found->second;
}

std::optional<ShellIcon> FakePlatform::shellIcon(const std::string& path, bool small) {
    fileQueries.push_back({"shellIcon", path});
    if (auto found = shellIcons.find(normalized(path)); found != shellIcons.end()) {
        ShellIcon answer = found->second;
        // One scripted icon serves both sizes, as the caller's wish replaces the stored flag.
        answer.icon.small = small;
        return answer;
    }
    const FileKind kind = kindOf(path);
    if (!shellKnowsExistingFiles || kind == FileKind::Missing) {
        return std::nullopt;
    }
    ShellIcon answer;
    answer.icon = IconSource::shellIcon(path, kind == FileKind::Folder, small);
    return answer;
}

std::optional<std::string> FakePlatform::programForDocument(const std::string& path) {
    fileQueries.push_back({"programForDocument", path});
    auto found = documentPrograms.find(normalized(path));
    if (found == documentPrograms.end()) {
        return std::nullopt;
    }
    return found->second;
}

// --- Media ---

namespace {

bool sameIgnoringAsciiCase(const std::string& a, const std::string& b) {
    // The sizes are compared first because std::equal with three iterators reads as many
    // characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

// Replaces a matching value, which keeps the spelling of its first key and name, or appends a new
// one. It ignores mediaWritesFail, so tests can prepare values while writes are set to fail.
void FakePlatform::putMediaValue(MediaValues where, const std::string& key, const std::string& name,
                                 const std::string& value) {
    for (auto& [k, v] : mediaValues) {
        if (k.where == where && sameIgnoringAsciiCase(k.key, key) &&
            sameIgnoringAsciiCase(k.name, name)) {
            v = value;
            return;
        }
    }
    mediaValues.push_back({{where, key, name}, value});
}

std::optional<std::string> FakePlatform::mediaValue(MediaValues where, const std::string& key,
                                                    const std::string& name) const {
    for (const auto& [k, v] : mediaValues) {
        if (k.where == where && sameIgnoringAsciiCase(k.key, key) &&
            sameIgnoringAsciiCase(k.name, name)) {
            return v;
        }
    }
    return std::nullopt;
}

std::optional<std::string> FakePlatform::readMediaValue(MediaValues where, const std::string& key,
                                                        const std::string& name) {
    return mediaValue(where, key, name);
}

bool FakePlatform::writeMediaValue(MediaValues where, const std::string& key,
                                   const std::string& name, const std::string& value) {
    if (mediaWritesFail) {
        return false;
    }
    putMediaValue(where, key, name, value);
    return true;
}

bool FakePlatform::setDesktopWallpaper(const std::string& file, WallpaperFlags flags) {
    wallpapersSet.push_back({file, flags});
    // Only this branch can fail, through mediaWritesFail; the wallpaper is on record by then in
    // either case.
    if (flags.updateProfile) {
        return writeMediaValue(MediaValues::UserRegistry, "Control Panel\\Desktop", "Wallpaper",
                               file);
    }
    return true;
}

Platform::JpegConversion FakePlatform::convertJpegToBitmap(const std::string& jpeg,
                                                           const std::string& bitmap) {
    jpegConversions.push_back({jpeg, bitmap});
    if (jpegResult == JpegConversion::Converted) {
        // Gives the bitmap path contents, so later file calls can find the result.
        fileContents[bitmap] = "BM";
    }
    return jpegResult;
}

bool FakePlatform::isRegularFile(const std::string& path) {
    fileQueries.push_back({"isRegularFile", path});
    return kindOf(path) == FileKind::File;
}

std::optional<std::string> FakePlatform::shortPathName(const std::string& path) {
    if (kindOf(path) == FileKind::Missing) {
        return std::nullopt;
    }
    auto found = shortPaths.find(path);
    return found == shortPaths.end() ? path : found->second;
}

bool FakePlatform::startScreenSaver() {
    const std::optional<std::string> saver =
        isWin9x ? mediaValue(MediaValues::SystemIni, "boot", "SCRNSAVE.EXE")
                : mediaValue(MediaValues::UserRegistry, "Control Panel\\Desktop", "SCRNSAVE.EXE");
    if (screenSaverStarts) {
        // Without a configured saver an empty text is recorded, so the list still counts the
        // start. A refused start leaves no record.
        screenSaverStartedWith.push_back(saver.value_or(std::string()));
    }
    return screenSaverStarts;
}

bool FakePlatform::playSound(const std::string& file) {
    playedSounds.push_back(file);
    return true;
}

} // namespace tarn
