#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "config/ConfigFile.h"
#include "config/ConfigWriter.h"
#include "config/LargestConfiguration.h"
#include "shared/AtomicFile.h"
#include "support/TempDir.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define TARN_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TARN_SANITIZED 1
#endif

namespace tarn {
namespace {

// A text of `length` characters that all copies share.
Text longText(std::size_t length, char c) {
    return Text(std::string(length, c));
}

CommandRecord longCommand() {
    CommandRecord cmd;
    cmd.commandText = longText(263, 'c');
    cmd.workFolder = longText(263, 'w');
    return cmd;
}

// Every count at its limit and every text at its longest.
Configuration largestConfiguration() {
    Configuration c = Configuration::defaults();
    ListItem item;
    item.label = longText(263, 'l');
    item.toolTip = longText(263, 't');
    item.iconSpec = longText(263, 'i');
    item.commands.fill(longCommand());
    c.lists.resize(Configuration::kSlots);
    for (CommandList& list : c.lists) {
        list.applySlotDefaults();
        list.backgroundBitmap = longText(263, 'b');
        list.items.assign(CommandList::kMaxItems, item);
    }
    HotKeyRecord key;
    key.windowCaptions = longText(263, 'k');
    key.command = longCommand();
    c.hotKeys.assign(Configuration::kSlots, key);
    ScheduleRecord entry;
    entry.command = longCommand();
    c.schedules.assign(Configuration::kSlots, entry);
    for (TimerRecord& timer : c.timers) {
        timer.commands.fill(longCommand());
    }
    for (int i = 0; i < ConfigStrings::kCount; ++i) {
        c.strings[i] = longText(ConfigStrings::maxLength(i), 's');
    }
    for (VirtualDesktop& desktop : c.desktops) {
        desktop.name = longText(263, 'n');
        desktop.initialList = longText(263, 'd');
        desktop.wallpaper = longText(263, 'p');
    }
    return c;
}

// The bound is what a file at every limit takes, to the byte: a smaller one would refuse a
// configuration that can be saved.
TEST(LargestConfiguration, IsTheSizeOfAFileAtEveryLimit) {
    std::uint64_t written = 0;
    ASSERT_TRUE(streamConfiguration(largestConfiguration(), [&written](std::string_view piece) {
        written += piece.size();
        return true;
    }));
    EXPECT_EQ(written, kLargestConfigurationFile);
}

// A configuration followed by a sparse tail that makes the file larger than any configuration:
// only the head is read, and it decides.
TEST(LargestConfiguration, ALargerFileIsJudgedByItsHead) {
    test::TempDir dir;
    Configuration small = Configuration::defaults();
    small.lists.resize(1);
    small.lists[0].applySlotDefaults();
    small.lists[0].fixed.set(CommandList::name, "Bar");
    small.lists[0].items.resize(3);
    // Items past the head: the reader runs out of them.
    Configuration large = small;
    large.lists[0].items.assign(CommandList::kMaxItems, largestConfiguration().lists[0].items[0]);

    struct Case {
        const char* name;
        const Configuration& config;
        ReadResult::Status status;
        const char* tag;
    } cases[] = {
        // Bytes after the configuration are never read, here as in any file.
        {"a configuration that ends in the head", small, ReadResult::Status::Ok, ""},
        {"one whose items go on past the head", large, ReadResult::Status::Damaged, "cookie 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file("big.tcf");
        ASSERT_TRUE(saveConfigurationFile(path, c.config));
        ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(kLargestConfigurationFile + 1)), 0);
        Configuration read;
        const ReadResult result = loadConfigurationFile(path, read);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.damageTag, c.tag);
        if (c.status == ReadResult::Status::Ok) {
            EXPECT_EQ(read.lists, c.config.lists);
        }
    }
}

// A 30 GB sparse file is refused with the reader's tag in a process that may not take even
// 1 GB of memory (it took the whole file before, and ended in std::bad_alloc).
TEST(LargestConfiguration, AHugeSparseFileIsRefusedWithoutTakingItsSize) {
#ifdef TARN_SANITIZED
    GTEST_SKIP() << "the sanitizers reserve more address space than the limit allows";
#else
    test::TempDir dir;
    const std::string path = dir.file("huge.tcf");
    ASSERT_TRUE(writeFileAtomically(path, std::string_view()));
    if (::truncate(path.c_str(), off_t{30} << 30) != 0) {
        GTEST_SKIP() << "this file system makes no 30 GB sparse file";
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit limit{rlim_t{1} << 30, rlim_t{1} << 30};
        ::setrlimit(RLIMIT_AS, &limit);
        Configuration c;
        const ReadResult r = loadConfigurationFile(path, c);
        ::_exit(r.status == ReadResult::Status::Damaged && r.damageTag == "cookie 0" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
#endif
}

} // namespace
} // namespace tarn
