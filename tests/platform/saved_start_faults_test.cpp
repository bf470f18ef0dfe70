// The real game started on a documents folder that something went wrong with: a
// table that does not read, a pipe or a folder where a file should be, a
// temporary file a kill left. The start never hangs, never saves over the
// player's bytes, and never wipes the progress by mistake.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "../game/harness.hpp"
#include "platform/files_posix.hpp"
#include "render_support.hpp"

namespace velmorra::platform {
namespace {

namespace fs = std::filesystem;
using game::testing::Harness;
using game::testing::HarnessOptions;

std::string contents(const fs::path& path) {
    std::ifstream in{path, std::ios::binary};
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct StartCase {
    const char* name;
    // Spoils the folder of a game saved with the x key in the satchel and its
    // flag set.
    std::function<void(const fs::path& documents)> spoil;
    // After the start and a first change saved: empty when all is well, else what
    // is wrong.
    std::function<std::string(const fs::path& documents, Harness& h)> wrong;
};

// The bytes under `name` before the start are found whole under one of the
// names given after it.
std::string keptAs(const fs::path& documents, const std::string& before, const std::string& aside) {
    if (!fs::exists(documents / aside)) return aside + " is missing";
    if (contents(documents / aside) != before) return aside + " does not hold the old bytes";
    return {};
}

const StartCase kCases[] = {
    {"halfASatchel",
     [](const fs::path& d) {
         const std::string half = contents(d / "table_items.json").substr(0, 4);
         std::ofstream{d / "table_items.json", std::ios::binary | std::ios::trunc} << half;
         std::ofstream{d / "items.before", std::ios::binary} << half;
     },
     [](const fs::path& d, Harness&) {
         return keptAs(d, contents(d / "items.before"), "table_items.json.unreadable");
     }},
    {"oneBadByteInTheSteps",
     [](const fs::path& d) {
         std::string steps = contents(d / "table_steps.json");
         steps[0] = '\xff';
         std::ofstream{d / "table_steps.json", std::ios::binary | std::ios::trunc} << steps;
         std::ofstream{d / "steps.before", std::ios::binary} << steps;
     },
     [](const fs::path& d, Harness& h) -> std::string {
         if (h.game().steps().itemXKeyTaken) return "the flag came from a file that does not read";
         return keptAs(d, contents(d / "steps.before"), "table_steps.json.unreadable");
     }},
    {"settingsThatCannotBeRead",
     [](const fs::path& d) {
         std::ofstream{d / "settings.before", std::ios::binary} << contents(d / "table_settings.json");
         ::chmod((d / "table_settings.json").c_str(), 0);
     },
     [](const fs::path& d, Harness&) -> std::string {
         // Someone who may read anything reads it all the same: nothing is wrong
         // to begin with.
         if (::geteuid() == 0) return {};
         if (fs::exists(d / "table_settings.json.unreadable") &&
             (fs::status(d / "table_settings.json.unreadable").permissions() & fs::perms::owner_read) ==
                 fs::perms::none)
             return {};
         return "table_settings.json.unreadable is missing";
     }},
    {"anEarlierSetAsideIsKept",
     [](const fs::path& d) {
         std::ofstream{d / "table_items.json.unreadable", std::ios::binary} << "older";
         std::ofstream{d / "table_items.json", std::ios::binary | std::ios::trunc} << "{not json";
     },
     [](const fs::path& d, Harness&) -> std::string {
         if (contents(d / "table_items.json.unreadable") != "older") return "the earlier set-aside was replaced";
         return keptAs(d, "{not json", "table_items.json.unreadable-2");
     }},
    {"aPipeForTheSettings",
     [](const fs::path& d) {
         fs::remove(d / "table_settings.json");
         ASSERT_EQ(::mkfifo((d / "table_settings.json").c_str(), 0600), 0);
     },
     [](const fs::path& d, Harness& h) -> std::string {
         if (!h.game().state.items.contains("x_key")) return "the satchel was lost";
         if (fs::is_fifo(d / "table_settings.json")) return "the pipe still stands where the settings go";
         return {};
     }},
    {"aFolderNamedLikeTheResetMarker", [](const fs::path& d) { fs::create_directory(d / "reset_in_progress.json"); },
     [](const fs::path& d, Harness& h) -> std::string {
         if (!h.game().state.items.contains("x_key") || !h.game().steps().itemXKeyTaken)
             return "the progress was wiped";
         if (!fs::is_directory(d / "reset_in_progress.json")) return "the folder went";
         return {};
     }},
    {"aPipeNamedLikeTheResetMarker",
     [](const fs::path& d) { ASSERT_EQ(::mkfifo((d / "reset_in_progress.json").c_str(), 0600), 0); },
     [](const fs::path&, Harness& h) -> std::string {
         return h.game().state.items.contains("x_key") ? "" : "the progress was wiped";
     }},
    {"temporaryFilesOfAKilledSave",
     [](const fs::path& d) {
         std::ofstream{d / ".table_steps.json.~tmp-4242-0", std::ios::binary} << "{}";
         std::ofstream{d / ".table_items.json.~old-4242-1", std::ios::binary} << "[]";
     },
     [](const fs::path& d, Harness&) -> std::string {
         for (const auto& entry : fs::directory_iterator{d})
             if (entry.path().filename().string().starts_with(".")) return entry.path().filename().string() + " stays";
         return {};
     }},
};

class StartOnASpoiledFolder : public ::testing::TestWithParam<StartCase> {
protected:
    void SetUp() override { fs::create_directories(documents_); }
    // The folder goes whole only once everything in it may be touched again.
    void TearDown() override {
        ::chmod((documents_ / "table_settings.json.unreadable").c_str(), 0600);
        ::chmod((documents_ / "table_settings.json").c_str(), 0600);
    }
    std::unique_ptr<PosixFiles> files() {
        FileDirs dirs;
        dirs.documents = documents_.string();
        dirs.caches = (root_ / "caches").string();
        dirs.temporary = (root_ / "temporary").string();
        dirs.resource = std::string{VELMORRA_SOURCE_DIR} + "/assets";
        return std::make_unique<PosixFiles>(FilesSettings{.dirs = dirs, .log = [](const std::string&) {}});
    }
    static HarnessOptions on(engine::Files& files) {
        HarnessOptions options;
        options.files = &files;
        return options;
    }
    testing::TempDir dir_;
    fs::path root_ = dir_.path();
    fs::path documents_ = root_ / "documents";
};

TEST_P(StartOnASpoiledFolder, NeitherHangsNorSavesOverNorWipes) {
    {
        auto disk = files();
        Harness h{on(*disk)};
        ASSERT_TRUE(h.game().giveItem("x_key"));
        h.game().steps().itemXKeyTaken = true;
        h.game().saveSteps();
        h.settle();
    }
    GetParam().spoil(documents_);
    auto disk = files();
    Harness h{on(*disk)};
    // A first change of every table, saved.
    ASSERT_TRUE(h.game().giveItem("broom"));
    h.game().steps().ruinsGateOpen = true;
    h.game().saveSteps();
    h.game().saveSettings();
    h.settle();
    EXPECT_EQ(GetParam().wrong(documents_, h), "");
}

INSTANTIATE_TEST_SUITE_P(Faults, StartOnASpoiledFolder, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string{p.param.name}; });

}  // namespace
}  // namespace velmorra::platform
