#include "platform/GLibDesktopLibrary.h"

#include <gio/gio.h>

#include <dlfcn.h>

#include <cstdlib>
#include <memory>
#include <mutex>

namespace tarn {

namespace {

constexpr const char* kGroup = G_KEY_FILE_DESKTOP_GROUP;
constexpr const char* kTerminalSchema = "org.gnome.desktop.default-applications.terminal";

struct KeyFileFree {
    void operator()(GKeyFile* file) const { g_key_file_free(file); }
};
struct StringsFree {
    void operator()(gchar** strings) const { g_strfreev(strings); }
};
struct StringFree {
    void operator()(gchar* text) const { g_free(text); }
};
// GSettings, which only the terminal setting needs, is loaded when it is first asked for: GIO
// and the libraries it brings would otherwise be loaded and linked at every start of the
// editor, before its first paint (about 1.5 ms), while GLib itself is loaded with Qt anyway.
struct Gio {
    decltype(&g_settings_schema_source_get_default) schemaSourceGetDefault = nullptr;
    decltype(&g_settings_schema_source_lookup) schemaSourceLookup = nullptr;
    decltype(&g_settings_schema_unref) schemaUnref = nullptr;
    decltype(&g_settings_schema_has_key) schemaHasKey = nullptr;
    decltype(&g_settings_schema_get_key) schemaGetKey = nullptr;
    decltype(&g_settings_schema_key_get_value_type) keyValueType = nullptr;
    decltype(&g_settings_schema_key_unref) keyUnref = nullptr;
    decltype(&g_settings_new_full) settingsNewFull = nullptr;
    decltype(&g_settings_get_string) settingsGetString = nullptr;
    decltype(&g_object_unref) objectUnref = nullptr;
};

template <class F> bool resolve(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(::dlsym(library, name));
    return function != nullptr;
}

// Nothing when GIO cannot be loaded; it is never unloaded, as GLib's types cannot be.
const Gio* gio() {
    static std::once_flag once;
    static Gio loaded;
    static bool usable = false;
    std::call_once(once, [] {
        void* library = ::dlopen("libgio-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            return;
        }
        Gio g;
        usable = resolve(library, "g_settings_schema_source_get_default",
                         g.schemaSourceGetDefault) &&
                 resolve(library, "g_settings_schema_source_lookup", g.schemaSourceLookup) &&
                 resolve(library, "g_settings_schema_unref", g.schemaUnref) &&
                 resolve(library, "g_settings_schema_has_key", g.schemaHasKey) &&
                 resolve(library, "g_settings_schema_get_key", g.schemaGetKey) &&
                 resolve(library, "g_settings_schema_key_get_value_type", g.keyValueType) &&
                 resolve(library, "g_settings_schema_key_unref", g.keyUnref) &&
                 resolve(library, "g_settings_new_full", g.settingsNewFull) &&
                 resolve(library, "g_settings_get_string", g.settingsGetString) &&
                 resolve(library, "g_object_unref", g.objectUnref);
        loaded = g;
    });
    return usable ? &loaded : nullptr;
}
using OwnedString = std::unique_ptr<gchar, StringFree>;
using OwnedStrings = std::unique_ptr<gchar*, StringsFree>;

std::string taken(gchar* text) {
    const OwnedString owned(text);
    return owned ? std::string(owned.get()) : std::string();
}

// A string value with its escapes resolved. GLib's launcher takes a value with an escape it
// does not know (such as \" for Exec's quoting) with that escape kept, so it is kept here too.
std::optional<std::string> stringValue(GKeyFile* file, const char* key) {
    GError* error = nullptr;
    gchar* value = g_key_file_get_string(file, kGroup, key, &error);
    g_clear_error(&error);
    if (value == nullptr) {
        return std::nullopt;
    }
    return taken(value);
}

// The value for the user's language, as g_key_file_get_locale_string chooses it: Key[xx_YY],
// Key[xx], ... in the order of g_get_language_names() (LANGUAGE, LC_ALL, LC_MESSAGES, LANG),
// then Key. Not that function itself: it loses the error of an untranslated value with an
// escape it does not know (GLib 2.74), so each such entry would leak memory.
std::optional<std::string> localeValue(GKeyFile* file, const char* key) {
    for (const gchar* const* language = g_get_language_names(); *language != nullptr; ++language) {
        const std::string candidate = std::string(key) + "[" + *language + "]";
        if (gchar* value = g_key_file_get_string(file, kGroup, candidate.c_str(), nullptr)) {
            return taken(value);
        }
    }
    return stringValue(file, key);
}

bool booleanValue(GKeyFile* file, const char* key) {
    return g_key_file_get_boolean(file, kGroup, key, nullptr) != FALSE;
}

bool installed(const std::string& program) {
    return !program.empty() && !taken(g_find_program_in_path(program.c_str())).empty();
}

// The desktop-entry rule GLib applies: the first current desktop that a list names decides;
// when none is named, an entry with OnlyShowIn is for other desktops only.
bool shownOn(GKeyFile* file, const std::string& currentDesktops) {
    const OwnedStrings only(g_key_file_get_string_list(
        file, kGroup, G_KEY_FILE_DESKTOP_KEY_ONLY_SHOW_IN, nullptr, nullptr));
    const OwnedStrings notIn(g_key_file_get_string_list(
        file, kGroup, G_KEY_FILE_DESKTOP_KEY_NOT_SHOW_IN, nullptr, nullptr));
    const auto names = [](gchar** list, const std::string& desktop) {
        for (gchar** item = list; item != nullptr && *item != nullptr; ++item) {
            if (desktop == *item) {
                return true;
            }
        }
        return false;
    };
    std::size_t start = 0;
    while (start <= currentDesktops.size()) {
        std::size_t end = currentDesktops.find(':', start);
        if (end == std::string::npos) {
            end = currentDesktops.size();
        }
        const std::string desktop = currentDesktops.substr(start, end - start);
        start = end + 1;
        if (desktop.empty()) {
            continue;
        }
        if (names(only.get(), desktop)) {
            return true;
        }
        if (names(notIn.get(), desktop)) {
            return false;
        }
    }
    return only == nullptr;
}

// Exec split as GLib's launcher splits it, the field codes left out; empty when it cannot be.
std::vector<std::string> commandOf(const std::string& exec) {
    const std::string plain = GLibDesktopLibrary::withoutFieldCodes(exec);
    gint count = 0;
    gchar** words = nullptr;
    if (!g_shell_parse_argv(plain.c_str(), &count, &words, nullptr)) {
        return {}; // nothing but blanks, or an unclosed quote
    }
    const OwnedStrings owned(words);
    return std::vector<std::string>(words, words + count);
}

} // namespace

GLibDesktopLibrary::GLibDesktopLibrary(GLibDesktopLibraryOptions options)
    : options_(std::move(options)) {}

std::string GLibDesktopLibrary::withoutFieldCodes(std::string_view exec) {
    std::string result;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (c == '%' && i + 1 < exec.size()) {
            const char code = exec[i + 1];
            if (code == '%') {
                result += '%';
                ++i;
                continue;
            }
            if ((code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z')) {
                ++i; // the file, URL, icon, name or location the launcher would put here
                continue;
            }
        }
        result += c;
    }
    return result;
}

std::optional<DesktopEntry> GLibDesktopLibrary::readDesktopEntry(std::string_view contents) {
    const std::unique_ptr<GKeyFile, KeyFileFree> file(g_key_file_new());
    GError* error = nullptr;
    if (!g_key_file_load_from_data(file.get(), contents.data(), contents.size(), G_KEY_FILE_NONE,
                                   &error)) {
        g_clear_error(&error);
        return std::nullopt;
    }
    if (!g_key_file_has_group(file.get(), kGroup)) {
        return std::nullopt;
    }
    DesktopEntry entry;
    // The locale-dependent keys are chosen by the user's locale at each read.
    entry.name = localeValue(file.get(), G_KEY_FILE_DESKTOP_KEY_NAME).value_or("");
    entry.icon = localeValue(file.get(), G_KEY_FILE_DESKTOP_KEY_ICON).value_or("");
    entry.workFolder = stringValue(file.get(), G_KEY_FILE_DESKTOP_KEY_PATH).value_or("");
    entry.terminal = booleanValue(file.get(), G_KEY_FILE_DESKTOP_KEY_TERMINAL);
    if (const std::optional<std::string> exec =
            stringValue(file.get(), G_KEY_FILE_DESKTOP_KEY_EXEC)) {
        entry.command = commandOf(*exec);
    }
    if (entry.terminal && !entry.command.empty()) {
        // (Not value_or: the desktop's setting is read only when no terminal is given.)
        std::vector<std::string> inTerminal =
            options_.terminal ? *options_.terminal : desktopTerminal();
        inTerminal.insert(inTerminal.end(), entry.command.begin(), entry.command.end());
        entry.command = std::move(inTerminal);
    }

    const std::optional<std::string> tryExec =
        stringValue(file.get(), G_KEY_FILE_DESKTOP_KEY_TRY_EXEC);
    std::string desktops;
    if (options_.currentDesktops) {
        desktops = *options_.currentDesktops;
    } else if (const char* value = std::getenv("XDG_CURRENT_DESKTOP")) {
        desktops = value;
    }
    entry.shown = !booleanValue(file.get(), G_KEY_FILE_DESKTOP_KEY_HIDDEN) &&
                  !booleanValue(file.get(), G_KEY_FILE_DESKTOP_KEY_NO_DISPLAY) &&
                  (!tryExec || tryExec->empty() || installed(*tryExec)) &&
                  shownOn(file.get(), desktops);
    return entry;
}

std::optional<std::string> GLibDesktopLibrary::userFolder(UserFolder which) {
    const GUserDirectory directory =
        which == UserFolder::Desktop ? G_USER_DIRECTORY_DESKTOP : G_USER_DIRECTORY_DOCUMENTS;
    const gchar* folder = g_get_user_special_dir(directory);
    if (folder == nullptr || folder[0] != '/') {
        return std::nullopt;
    }
    std::string result(folder);
    while (result.size() > 1 && result.back() == '/') {
        result.pop_back();
    }
    return result;
}

std::vector<std::string> GLibDesktopLibrary::desktopTerminal() {
    std::vector<std::string> terminal{"x-terminal-emulator", "-e"};
    const Gio* g = gio();
    if (g == nullptr) {
        return terminal;
    }
    // Asking for a schema that is not installed would end the process: look it up first.
    GSettingsSchemaSource* source = g->schemaSourceGetDefault();
    if (source == nullptr) {
        return terminal;
    }
    const auto schemaFree = [g](GSettingsSchema* schema) {
        if (schema != nullptr) {
            g->schemaUnref(schema);
        }
    };
    const std::unique_ptr<GSettingsSchema, decltype(schemaFree)> schema(
        g->schemaSourceLookup(source, kTerminalSchema, TRUE), schemaFree);
    // Only keys that hold a text are read as one (another type makes GLib complain).
    const auto isText = [&schema, g](const char* name) {
        if (!g->schemaHasKey(schema.get(), name)) {
            return false;
        }
        GSettingsSchemaKey* key = g->schemaGetKey(schema.get(), name);
        const bool text =
            g_variant_type_equal(g->keyValueType(key), G_VARIANT_TYPE_STRING) != FALSE;
        g->keyUnref(key);
        return text;
    };
    if (!schema || !isText("exec") || !isText("exec-arg")) {
        return terminal;
    }
    const auto objectFree = [g](GSettings* object) {
        if (object != nullptr) {
            g->objectUnref(object);
        }
    };
    const std::unique_ptr<GSettings, decltype(objectFree)> settings(
        g->settingsNewFull(schema.get(), nullptr, nullptr), objectFree);
    const std::string exec = taken(g->settingsGetString(settings.get(), "exec"));
    const std::string argument = taken(g->settingsGetString(settings.get(), "exec-arg"));
    if (!installed(exec)) {
        return terminal; // a setting naming a terminal that is not there would run nothing
    }
    terminal = {exec};
    if (!argument.empty()) {
        terminal.push_back(argument);
    }
    return terminal;
}

} // namespace tarn
