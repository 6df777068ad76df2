#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Win32Platform.h"
#include "shared/AtomicFile.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace tarn {
namespace {

// A fresh folder in the system's temporary folder, removed with what it holds.
class TempFolder {
public:
    explicit TempFolder(const std::string& name) {
        char temp[MAX_PATH];
        ::GetTempPathA(MAX_PATH, temp);
        path = std::string(temp) + name;
        clear();
        ::CreateDirectoryA(path.c_str(), nullptr);
    }
    ~TempFolder() { clear(); }

    std::string file(const std::string& name, const std::string& contents) const {
        const std::string p = path + "\\" + name;
        HANDLE f = ::CreateFileA(p.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD n = 0;
        ::WriteFile(f, contents.data(), static_cast<DWORD>(contents.size()), &n, nullptr);
        ::CloseHandle(f);
        return p;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        WIN32_FIND_DATAA data;
        HANDLE find = ::FindFirstFileA((path + "\\*").c_str(), &data);
        if (find == INVALID_HANDLE_VALUE) {
            return out;
        }
        do {
            const std::string name = data.cFileName;
            if (name != "." && name != "..") {
                out.push_back(name);
            }
        } while (::FindNextFileA(find, &data));
        ::FindClose(find);
        std::sort(out.begin(), out.end());
        return out;
    }

    std::string path;

private:
    void clear() const {
        for (const std::string& name : names()) {
            const std::string p = path + "\\" + name;
            ::SetFileAttributesA(p.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (!::DeleteFileA(p.c_str())) {
                ::RemoveDirectoryA(p.c_str());
            }
        }
        ::RemoveDirectoryA(path.c_str());
    }
};

TEST(Win32FilesTest, FoldersListTheirFilesAndFoldersWithTheirTimes) {
    TempFolder dir("tarnwick-list");
    dir.file("b.txt", "bb");
    ::CreateDirectoryA((dir.path + "\\Sub folder").c_str(), nullptr);
    Win32Platform platform;

    std::optional<std::vector<FolderEntry>> entries = platform.listFolder(dir.path);
    ASSERT_TRUE(entries);
    std::sort(entries->begin(), entries->end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    ASSERT_EQ(entries->size(), 2u);
    EXPECT_EQ((*entries)[0].name, "Sub folder");
    EXPECT_EQ((*entries)[0].kind, FolderEntry::Kind::Folder);
    EXPECT_EQ((*entries)[1].name, "b.txt");
    EXPECT_EQ((*entries)[1].kind, FolderEntry::Kind::File);
    EXPECT_LE(std::abs((*entries)[1].lastWriteTime - platform.currentTime()), 120);
    EXPECT_TRUE(platform.listFolder(dir.path + "\\"));
    EXPECT_FALSE(platform.listFolder(dir.path + "\\missing"));

    EXPECT_EQ(platform.fileKind(dir.path), FileKind::Folder);
    EXPECT_EQ(platform.fileKind(dir.path + "\\b.txt"), FileKind::File);
    EXPECT_EQ(platform.fileKind(dir.path + "\\none"), FileKind::Missing);
    EXPECT_TRUE(platform.isRegularFile(dir.path + "\\b.txt"));
    EXPECT_FALSE(platform.isRegularFile(dir.path));
    EXPECT_FALSE(platform.isRegularFile(dir.path + "\\none"));
}

TEST(Win32FilesTest, AFileIsReadOnlyUpToItsLimit) {
    TempFolder dir("tarnwick-read");
    const std::string bytes("a\0b\r\nc\x1a"
                            "d",
                            8);
    const std::string path = dir.file("data.bin", bytes);
    Win32Platform platform;
    EXPECT_EQ(platform.readFile(path, 8), bytes);
    EXPECT_EQ(platform.readFile(path, 7), std::nullopt);
    EXPECT_EQ(platform.readFile(dir.path, 100), std::nullopt);
    EXPECT_EQ(platform.readFile(dir.path + "\\none", 100), std::nullopt);
    EXPECT_EQ(readWholeFile(path), bytes);
    EXPECT_EQ(readWholeFile(dir.path), std::nullopt);
}

TEST(Win32FilesTest, ShortPathsOfExistingFilesOnly) {
    TempFolder dir("tarnwick-short");
    const std::string path = dir.file("A long file name.scr", "x");
    Win32Platform platform;
    const std::optional<std::string> shortPath = platform.shortPathName(path);
    ASSERT_TRUE(shortPath);
    // The short form names the same file (where names have one, it has no blanks).
    EXPECT_EQ(platform.fileKind(*shortPath), FileKind::File);
    EXPECT_EQ(platform.readFile(*shortPath, 10), "x");
    EXPECT_EQ(platform.shortPathName(dir.path + "\\none.scr"), std::nullopt);
}

// Saving replaces an existing file whole, through a temporary file that does not stay.
TEST(Win32FilesTest, SavingReplacesTheFileAndLeavesNothingElse) {
    TempFolder dir("tarnwick-save");
    const std::string path = dir.file("config.tcf", std::string(5000, 'o'));
    const std::string data("new\0bytes\n", 10);
    ASSERT_TRUE(writeFileAtomically(path, data));
    EXPECT_EQ(readWholeFile(path), data);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"config.tcf"});

    const std::string fresh = dir.path + "\\fresh.tcf";
    ASSERT_TRUE(writeFileAtomically(fresh, std::string("f")));
    EXPECT_EQ(readWholeFile(fresh), "f");
    ASSERT_TRUE(copyFileAtomically(path, fresh));
    EXPECT_EQ(readWholeFile(fresh), data);

    // A read-only file and a folder are refused and stay as they are.
    const std::string locked = dir.file("locked.tcf", "old");
    ::SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(writeFileAtomically(locked, std::string("new")));
    EXPECT_EQ(readWholeFile(locked), "old");
    EXPECT_FALSE(writeFileAtomically(dir.path, std::string("new")));

    // A save whose contents cannot be made leaves the old file and no temporary one.
    EXPECT_FALSE(writeFileAtomically(
        path, [](const ByteSink& sink) { return sink(std::string_view("half")) && false; }));
    EXPECT_EQ(readWholeFile(path), data);
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"config.tcf", "fresh.tcf", "locked.tcf"}));
}

} // namespace
} // namespace tarn
