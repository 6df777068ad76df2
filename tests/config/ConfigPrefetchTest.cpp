#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "config/ConfigFile.h"
#include "config/ConfigPrefetch.h"
#include "shared/AtomicFile.h"
#include "support/ScriptedUserInterface.h"
#include "support/TempDir.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;

// Two configurations whose files have the same size and differ in a few bytes.
Configuration named(const char* listName) {
    Configuration c = Configuration::defaults();
    c.strings[ConfigStrings::lastListName] = listName;
    return c;
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::int64_t changedNs(const FileStamp& s) {
    return s.changedSeconds * 1'000'000'000 + s.changedNanoseconds;
}

class ConfigPrefetchTest : public ::testing::Test {
protected:
    ConfigPrefetchTest() : path(dir.file("home.tcf")) {
        EXPECT_TRUE(saveConfigurationFile(path, named("first")));
        EXPECT_TRUE(saveConfigurationFile(dir.file("other.tcf"), named("other")));
        EXPECT_EQ(fileBytes(path).size(), fileBytes(dir.file("other.tcf")).size());
    }

    // Past the margin of the file clock, so that a read ahead from now on may stand.
    static void letTheFileAge() {
        std::this_thread::sleep_for(
            std::chrono::nanoseconds(ConfigPrefetch::kCoarseClockMarginNs + 20'000'000));
    }

    ConfigPrefetch::Outcome readAheadNow() {
        ConfigPrefetch::Outcome o;
        o.path = path;
        ConfigPrefetch::readAhead(o);
        return o;
    }

    bool usableNow(const ConfigPrefetch::Outcome& o) {
        return ConfigPrefetch::usable(o, path, true, FileStamp::metadataOf(path));
    }

    test::TempDir dir;
    std::string path;
};

TEST_F(ConfigPrefetchTest, AnOldUnchangedFileIsTakenAsTheReadWouldGiveIt) {
    letTheFileAge();
    ConfigPrefetch ahead(path, true);
    Configuration taken;
    ReadResult result;
    ASSERT_TRUE(ahead.take(path, true, FileStamp::metadataOf(path), taken, result));
    Configuration loaded;
    const ReadResult load = loadConfigurationFile(path, loaded, true, true);
    EXPECT_EQ(result.status, ReadResult::Status::Ok);
    EXPECT_EQ(taken, loaded);
    EXPECT_TRUE(result.stamp.sameMetadata(load.stamp));
    EXPECT_EQ(result.stamp.hash, load.stamp.hash) << "the fingerprint of the outside-change check";
    EXPECT_FALSE(ahead.take(path, true, FileStamp::metadataOf(path), taken, result))
        << "handed over once";

    // Through the read of the start: the same result, and nothing said.
    ConfigPrefetch again(path, true);
    test::ScriptedUserInterface ui;
    Configuration read;
    const ReadResult r = readConfiguration(path, read, ui, true, &again);
    EXPECT_EQ(r.status, ReadResult::Status::Ok);
    EXPECT_EQ(read, loaded);
    EXPECT_EQ(r.stamp.hash, load.stamp.hash);
    EXPECT_TRUE(ui.messages.empty());
}

// What happens to the file after the read ahead, and whether the read ahead still stands.
TEST_F(ConfigPrefetchTest, AFileChangedAfterTheReadAheadIsReadAgain) {
    const std::string other = dir.file("other.tcf");
    const struct {
        const char* name;
        std::function<void(const std::string&)> change;
        bool stands;
    } cases[] = {
        {"nothing", [](const std::string&) {}, true},
        {"rewritten in place to the same size, its modification time put back",
         [&other](const std::string& p) {
             struct stat before {};
             ASSERT_EQ(::stat(p.c_str(), &before), 0);
             const std::string bytes = fileBytes(other);
             std::fstream out(p, std::ios::binary | std::ios::in | std::ios::out);
             out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
             out.close();
             const timespec times[2] = {before.st_atim, before.st_mtim};
             ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, 0), 0);
         },
         false},
        {"replaced by the same bytes",
         [](const std::string& p) { ASSERT_TRUE(writeFileAtomically(p, fileBytes(p))); }, false},
        {"touched",
         [](const std::string& p) { ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), nullptr, 0), 0); },
         false},
        {"removed", [](const std::string& p) { fs::remove(p); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(saveConfigurationFile(path, named("first")));
        letTheFileAge();
        ConfigPrefetch::Outcome o = readAheadNow();
        ASSERT_EQ(o.read.status, ReadResult::Status::Ok);
        c.change(path);
        EXPECT_EQ(usableNow(o), c.stands);
        // Even when the change is long past by the file clock (a clock set back): the file's
        // stamp tells.
        if (const std::optional<FileStamp> now = FileStamp::metadataOf(path); now && now->exists) {
            o.startedNs = changedNs(*now) + ConfigPrefetch::kCoarseClockMarginNs;
            EXPECT_EQ(ConfigPrefetch::usable(o, path, true, now), c.stands);
        }
    }
}

TEST_F(ConfigPrefetchTest, AFileChangedNearTheStartOfTheReadAheadIsReadAgain) {
    // Written just before: a write in the same tick of the file clock would not show.
    ConfigPrefetch::Outcome o = readAheadNow();
    ASSERT_EQ(o.read.status, ReadResult::Status::Ok);
    EXPECT_FALSE(usableNow(o));

    const std::optional<FileStamp> now = FileStamp::metadataOf(path);
    ASSERT_TRUE(now && now->exists);
    const std::int64_t changed = changedNs(*now);
    const struct {
        const char* name;
        std::int64_t started;
        bool stands;
    } cases[] = {
        {"changed a margin before the start", changed + ConfigPrefetch::kCoarseClockMarginNs, true},
        {"changed inside the margin", changed + ConfigPrefetch::kCoarseClockMarginNs - 1, false},
        {"changed after the start", changed - 1, false},
        {"changed in the future", changed - 3'600'000'000'000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        o.startedNs = c.started;
        EXPECT_EQ(ConfigPrefetch::usable(o, path, true, now), c.stands);
    }
}

TEST_F(ConfigPrefetchTest, OnlyTheSameFileReadTheSameWayStands) {
    letTheFileAge();
    const ConfigPrefetch::Outcome o = readAheadNow();
    ASSERT_TRUE(usableNow(o));
    // A hard link is the same file under another name: the name asked for decides.
    const std::string link = dir.file("link.tcf");
    ASSERT_EQ(::link(path.c_str(), link.c_str()), 0);
    EXPECT_FALSE(ConfigPrefetch::usable(o, link, true, FileStamp::metadataOf(link)));
    EXPECT_FALSE(ConfigPrefetch::usable(o, path, false, FileStamp::metadataOf(path)))
        << "the other system family's defaults";
    EXPECT_FALSE(ConfigPrefetch::usable(o, path, true, std::nullopt)) << "cannot be looked at";

    // The file looked different before and after the read: changed while it was read.
    ConfigPrefetch::Outcome during = o;
    during.after->size += 1;
    EXPECT_FALSE(ConfigPrefetch::usable(during, path, true, during.after));

    // A read ahead of another file is not taken; the read then reads the file asked for.
    letTheFileAge();
    ConfigPrefetch elsewhere(dir.file("other.tcf"), true);
    test::ScriptedUserInterface ui;
    Configuration read;
    ASSERT_EQ(readConfiguration(path, read, ui, true, &elsewhere).status, ReadResult::Status::Ok);
    EXPECT_EQ(read.strings[ConfigStrings::lastListName], "first");
}

// The read ahead tells no one; the read says what it says without one, at its place.
TEST_F(ConfigPrefetchTest, DamageAndMissingFilesAreToldAsWithoutTheReadAhead) {
    struct Told {
        ReadResult::Status status;
        std::string damageTag;
        std::vector<std::string> said;
    };
    const auto readBoth = [this](bool answer) {
        std::vector<Told> told;
        for (const bool ahead : {false, true}) {
            std::optional<ConfigPrefetch> prefetch;
            if (ahead) {
                prefetch.emplace(path, true);
            }
            test::ScriptedUserInterface ui;
            ui.yesNoAnswers = {answer};
            Configuration c;
            const ReadResult r =
                readConfiguration(path, c, ui, true, prefetch ? &*prefetch : nullptr);
            Told t{r.status, r.damageTag, {}};
            for (const auto& m : ui.messages) {
                t.said.push_back(m.text + m.second);
            }
            for (const auto& q : ui.questions) {
                t.said.push_back(q.text + q.second);
            }
            told.push_back(t);
            fs::remove(path);
        }
        return told;
    };

    std::ofstream(path, std::ios::binary) << std::string(200, 'x');
    letTheFileAge();
    // Damage stands as read ahead: the same file gives the same tag.
    ConfigPrefetch::Outcome o = readAheadNow();
    EXPECT_EQ(o.read.status, ReadResult::Status::Damaged);
    EXPECT_TRUE(usableNow(o));
    std::vector<Told> told;
    {
        test::ScriptedUserInterface ui;
        Configuration c;
        ConfigPrefetch prefetch(path, true);
        const ReadResult withAhead = readConfiguration(path, c, ui, true, &prefetch);
        Configuration d;
        const ReadResult without = readConfiguration(path, d, ui, true);
        EXPECT_EQ(withAhead.status, ReadResult::Status::Damaged);
        EXPECT_EQ(withAhead.damageTag, without.damageTag);
        EXPECT_EQ(c, d);
        EXPECT_TRUE(ui.messages.empty()) << "damage is the caller's to tell";
    }

    // Missing, made empty when the user agrees: read after it was made.
    fs::remove(path);
    told = readBoth(true);
    EXPECT_EQ(told[0].status, ReadResult::Status::Ok);
    EXPECT_EQ(told[1].status, told[0].status);
    EXPECT_EQ(told[1].said, told[0].said);
    ASSERT_EQ(told[0].said.size(), 1u);

    // A folder in place of the file: the read's reason, once.
    fs::create_directory(path);
    std::optional<ConfigPrefetch> prefetch(std::in_place, path, true);
    test::ScriptedUserInterface ui;
    Configuration c;
    const ReadResult r = readConfiguration(path, c, ui, true, &*prefetch);
    test::ScriptedUserInterface plain;
    Configuration d;
    const ReadResult without = readConfiguration(path, d, plain, true);
    EXPECT_EQ(r.status, ReadResult::Status::CannotOpen);
    EXPECT_EQ(r.status, without.status);
    ASSERT_EQ(ui.messages.size(), 1u);
    ASSERT_EQ(plain.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].second, plain.messages[0].second);
}

} // namespace
} // namespace tarn
