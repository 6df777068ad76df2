#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarn {

// The per-user file that stands for the registry values and "system.ini" settings of the media
// routines on a system that has neither. A plain text the utility (and a user) can read:
//
//   [HKEY_CURRENT_USER\Control Panel\Desktop]
//   Wallpaper=/home/me/Pictures/sea.bmp
//   [HKEY_CURRENT_USER\AppEvents\Schemes\Apps\.Default\MailBeep\.Current]
//   @=/usr/share/sounds/mail.wav
//   [system.ini\boot]
//   SCRNSAVE.EXE=
//
// "@" is a key's default value. Sections and names compare without regard to ASCII case, as
// the registry's do. Lines it does not understand, comments among them, are kept as they are.
class MediaStore {
public:
    // A larger file is not read, and therefore never replaced.
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;
    static constexpr const char* kRegistryPrefix = "HKEY_CURRENT_USER\\";
    static constexpr const char* kSystemIniPrefix = "system.ini\\";
    static constexpr const char* kDefaultValueName = "@";

    struct Value {
        std::string section;
        std::string name;
        std::string value;
        bool operator==(const Value&) const = default;
    };

    MediaStore() = default;
    explicit MediaStore(std::string_view text);

    std::optional<std::string> value(std::string_view section, std::string_view name) const;
    // False, and nothing changed, when a line cannot hold it: a control character anywhere, a
    // "]" in the section, a "=" in the name, an empty section or name.
    bool setValue(std::string_view section, std::string_view name, std::string_view value);
    // Every value, in the order of the file.
    std::vector<Value> values() const;
    std::string text() const;

    enum class Loaded { Ok, Missing, Unreadable };
    // Reads the file; Missing leaves an empty store. Unreadable: it exists but is no regular
    // file, is too large or cannot be read; it must not be written over.
    Loaded load(const std::string& path);
    // Writes the file as a whole (temporary file, then rename), making its folder (mode 0700)
    // when it is missing.
    bool save(const std::string& path) const;

private:
    struct Line {
        enum class Kind { Header, Value, Other };
        Kind kind = Kind::Other;
        std::string section; // Header: its name
        std::string name;    // Value
        std::string value;   // Value; Other: the line as it stands
    };
    std::vector<Line> lines_;
};

} // namespace tarn
