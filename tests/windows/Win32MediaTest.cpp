// The Media tab's settings where Windows keeps them: the real registry of the user and
// "system.ini", through the Win32 backend.

#include <string>

#include <gtest/gtest.h>

#include "pages/MediaRows.h"
#include "pages/SystemMedia.h"
#include "platform/Win32Platform.h"
#include "support/ScriptedUserInterface.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace tarn {
namespace {

std::string registryText(const char* key, const char* name) {
    char buffer[1024] = {};
    DWORD size = sizeof buffer;
    if (::RegGetValueA(HKEY_CURRENT_USER, key, name, RRF_RT_REG_SZ, nullptr, buffer, &size) !=
        ERROR_SUCCESS) {
        return "<missing>";
    }
    return buffer;
}

class Win32MediaTest : public ::testing::Test {
protected:
    void SetUp() override {
        char temp[MAX_PATH];
        ::GetTempPathA(MAX_PATH, temp);
        folder = std::string(temp) + "tarnwick media folder";
        ::CreateDirectoryA(folder.c_str(), nullptr);
        saver = folder + "\\Long screen saver name.scr";
        sound = folder + "\\chime.wav";
        for (const std::string& f : {saver, sound}) {
            ::CloseHandle(::CreateFileA(f.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
        }
        ini = std::string(temp) + "tarnwick-media-system.ini";
        ::DeleteFileA(ini.c_str());
    }
    void TearDown() override {
        ::DeleteFileA(saver.c_str());
        ::DeleteFileA(sound.c_str());
        ::RemoveDirectoryA(folder.c_str());
        ::DeleteFileA(ini.c_str());
    }

    std::string folder;
    std::string saver;
    std::string sound;
    std::string ini;
    test::ScriptedUserInterface ui;
};

TEST_F(Win32MediaTest, ScreenSaverAndSoundsGoToTheUserRegistry) {
    Win32PlatformOptions options;
    options.systemIni = ini;
    Win32Platform platform(options);
    SystemMedia media(platform, ui, false, folder + "\\!twk_tmp.bmp");

    ASSERT_TRUE(media.setScreenSaver(saver));
    const std::string stored = registryText("Control Panel\\Desktop", "SCRNSAVE.EXE");
    EXPECT_EQ(stored, platform.shortPathName(saver).value_or("?"));
    EXPECT_EQ(media.getScreenSaver(), stored);
    // The NT family takes the registry's, whatever "system.ini" says.
    ::WritePrivateProfileStringA("boot", "SCRNSAVE.EXE", "C:\\OTHER.SCR", ini.c_str());
    EXPECT_EQ(media.getScreenSaver(), stored);
    ASSERT_TRUE(media.setScreenSaver("(none)"));
    EXPECT_EQ(registryText("Control Panel\\Desktop", "SCRNSAVE.EXE"), "");

    const int event = 0;
    ASSERT_TRUE(media.setEventSound(event, sound));
    const std::string key = std::string("AppEvents\\Schemes\\Apps\\.Default\\") +
                            MediaRows::kEvents[event].event + "\\.Current";
    EXPECT_EQ(registryText(key.c_str(), nullptr), sound);
    EXPECT_EQ(media.getEventSound(event), sound);
}

TEST_F(Win32MediaTest, OnWindows9xTheScreenSaverIsInSystemIni) {
    Win32PlatformOptions options;
    options.systemIni = ini;
    Win32Platform platform(options);
    SystemMedia media(platform, ui, true, folder + "\\!twk_tmp.bmp");

    ASSERT_TRUE(media.setScreenSaver(saver));
    char buffer[MAX_PATH] = {};
    ::GetPrivateProfileStringA("boot", "SCRNSAVE.EXE", "", buffer, sizeof buffer, ini.c_str());
    EXPECT_EQ(std::string(buffer), platform.shortPathName(saver).value_or("?"));
    EXPECT_EQ(media.getScreenSaver(), std::string(buffer));
}

} // namespace
} // namespace tarn
