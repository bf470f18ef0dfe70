// A save killed at every system call it makes: the real game, on real files, is
// stopped dead at each call of one event's save in turn (that call and every
// later one fail, as for a process that is gone), then started again on the
// same folder. Whatever the moment, the tables it reads back agree with each
// other: all from before the event or all from after it.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "../game/harness.hpp"
#include "game/lib/game_reset.hpp"
#include "platform/files_posix.hpp"
#include "render_support.hpp"

namespace velmorra::platform {
namespace {

namespace fs = std::filesystem;
using game::testing::Harness;
using game::testing::HarnessOptions;

// Real calls until the one numbered `killAt` (from 1); it and every call after
// it fail, except that a write cut short puts half its bytes down first, as a
// kill mid-write can.
class KillingSyscalls final : public RealSyscalls {
public:
    int killAt = 0;  // 0: never

    void restartCount() {
        std::lock_guard lock{mutex_};
        steps_.clear();
    }
    [[nodiscard]] std::vector<std::string> steps() const {
        std::lock_guard lock{mutex_};
        return steps_;
    }

    int open(const char* path, int flags, mode_t mode) override {
        return dead("open") ? gone() : RealSyscalls::open(path, flags, mode);
    }
    ssize_t read(int fd, void* buffer, std::size_t count) override {
        return dead("read") ? gone() : RealSyscalls::read(fd, buffer, count);
    }
    ssize_t write(int fd, const void* buffer, std::size_t count) override {
        if (!dead("write")) return RealSyscalls::write(fd, buffer, count);
        if (steps().size() == static_cast<std::size_t>(killAt) && count / 2 > 0)
            (void)RealSyscalls::write(fd, buffer, count / 2);
        return gone();
    }
    int fstat(int fd, struct stat* info) override { return dead("fstat") ? gone() : RealSyscalls::fstat(fd, info); }
    int fsync(int fd) override { return dead("fsync") ? gone() : RealSyscalls::fsync(fd); }
    // The descriptor is let go either way: the process holding it is gone.
    int close(int fd) override {
        int closed = RealSyscalls::close(fd);
        return dead("close") ? gone() : closed;
    }
    int link(const char* from, const char* to) override { return dead("link") ? gone() : RealSyscalls::link(from, to); }
    int rename(const char* from, const char* to) override {
        return dead("rename") ? gone() : RealSyscalls::rename(from, to);
    }
    int unlink(const char* path) override { return dead("unlink") ? gone() : RealSyscalls::unlink(path); }
    int mkdir(const char* path, mode_t mode) override {
        return dead("mkdir") ? gone() : RealSyscalls::mkdir(path, mode);
    }

private:
    bool dead(const char* name) {
        std::lock_guard lock{mutex_};
        steps_.emplace_back(name);
        return killAt > 0 && static_cast<int>(steps_.size()) >= killAt;
    }
    static int gone() {
        errno = EIO;
        return -1;
    }
    mutable std::mutex mutex_;
    std::vector<std::string> steps_;
};

constexpr const char* kTree = "scenes.forest_1_tree_puzzle";
constexpr const char* kTablet = "clue_forest_1_tree_tablet";
const std::vector<double> kTreeSolution{3, 3, 1, 2, 3, 4};

void pressCarving(Harness& h, int carving) {
    constexpr std::array<engine::Vec2, 4> kCarvings{{{434, 255}, {740, 255}, {298, 509}, {606, 509}}};
    const auto& at = kCarvings[static_cast<std::size_t>(carving - 1)];
    h.tap(at.x, at.y);
}

struct EventCase {
    const char* name;
    // Brings the game to the moment before the event, with everything saved.
    std::function<void(Harness&)> prepare;
    // The event whose save is killed.
    std::function<void(Harness&)> act;
    // After the restart: empty when the tables agree, else what disagrees.
    std::function<std::string(Harness&)> disagreement;
};

const EventCase kEvents[] = {
    {"pickup",
     [](Harness& h) {
         h.goTo("scenes.ruins_altar_pedestal");
         h.step(1000);
     },
     [](Harness& h) { h.tap(518, 315); },
     [](Harness& h) -> std::string {
         const bool flag = h.game().steps().itemXKeyTaken;
         const bool held = h.game().state.items.contains("x_key");
         if (flag && !held) return "the key is marked taken but is not in the satchel";
         if (held && !flag) return "the key is in the satchel but still on the pedestal";
         return {};
     }},
    {"reset",
     [](Harness& h) {
         ASSERT_TRUE(h.game().giveItem("x_key"));
         h.game().steps().itemXKeyTaken = true;
         h.game().saveSteps();
         h.settings().puzzleForest1TreeSequence = {3, 3};
         h.game().saveSettings();
         h.game().state.mapScenes.add("forest1");
         h.game().state.saveMap();
         h.settle();
     },
     [](Harness& h) {
         game::GameReset::run(h.game());
         h.settle();
     },
     [](Harness& h) -> std::string {
         const auto& state = h.game().state;
         const bool held = state.items.contains("x_key");
         const bool flag = state.steps.itemXKeyTaken;
         const bool seq = !state.settings.puzzleForest1TreeSequence.empty();
         const bool map = state.mapScenes.contains("forest1");
         if ((held && flag && seq && map) || (!held && !flag && !seq && !map)) return {};
         return fmt::format("satchel {}, flag {}, puzzle {}, map {}", held, flag, seq, map);
     }},
    {"puzzleMove",
     [](Harness& h) {
         ASSERT_TRUE(h.game().giveItem(kTablet));
         h.game().steps().forest1FastTravelClosed = true;
         h.game().saveSteps();
         h.goTo(kTree);
         h.step(1000);
         for (int c : {3, 3, 1, 2, 3}) {
             pressCarving(h, c);
             h.step(650);
         }
     },
     [](Harness& h) { pressCarving(h, 4); },
     [](Harness& h) -> std::string {
         const auto& state = h.game().state;
         const bool solved = state.steps.forest1TreePuzzleSolved;
         const bool sequence = state.settings.puzzleForest1TreeSequence == kTreeSolution;
         const bool tablet = state.items.contains(kTablet);
         if ((solved && sequence && !tablet) || (!solved && !sequence && tablet)) return {};
         return fmt::format("solved {}, last press saved {}, tablet held {}", solved, sequence, tablet);
     }},
};

class KilledSave : public ::testing::TestWithParam<EventCase> {
protected:
    // A fresh documents folder for one run of the event.
    std::string freshDocuments() {
        const fs::path documents = dir_.path() / std::to_string(++runs_);
        fs::create_directories(documents);
        return documents.string();
    }
    std::unique_ptr<PosixFiles> filesOn(const std::string& documents, Syscalls* sys) {
        FileDirs dirs;
        dirs.documents = documents;
        dirs.caches = documents + "-caches";
        dirs.temporary = documents + "-temporary";
        dirs.resource = std::string{VELMORRA_SOURCE_DIR} + "/assets";
        return std::make_unique<PosixFiles>(
            FilesSettings{.dirs = dirs, .log = [](const std::string&) {}, .syscalls = sys});
    }
    static HarnessOptions optionsFor(engine::Files& files) {
        HarnessOptions options;
        options.files = &files;
        return options;
    }
    // The event run with the kill at call `killAt` (0: none); answers the calls
    // its save made.
    std::vector<std::string> runEvent(const EventCase& event, const std::string& documents, int killAt) {
        KillingSyscalls sys;
        auto files = filesOn(documents, &sys);
        Harness h{optionsFor(*files)};
        event.prepare(h);
        sys.restartCount();
        sys.killAt = killAt;
        event.act(h);
        return sys.steps();
    }
    struct Restarted {
        std::string disagreement;
        std::string leftBehind;  // temporary files still there after the start
    };
    // What the next start makes of the folder.
    Restarted afterRestart(const EventCase& event, const std::string& documents) {
        auto files = filesOn(documents, nullptr);
        Harness h{optionsFor(*files)};
        Restarted seen{event.disagreement(h), {}};
        for (const auto& entry : fs::directory_iterator{documents}) {
            const std::string leaf = entry.path().filename().string();
            if (leaf.starts_with(".")) seen.leftBehind += leaf + " ";
        }
        return seen;
    }

    testing::TempDir dir_;
    int runs_ = 0;
};

TEST_P(KilledSave, LeavesTablesThatAgreeAfterTheRestartAtEveryCall) {
    const EventCase& event = GetParam();
    const std::vector<std::string> calls = runEvent(event, freshDocuments(), 0);
    ASSERT_FALSE(calls.empty());
    // The event itself, run to its end, is whole.
    {
        const std::string documents = freshDocuments();
        runEvent(event, documents, 0);
        EXPECT_EQ(afterRestart(event, documents).disagreement, "") << "with no kill";
    }
    int disagreeing = 0;
    int littered = 0;
    for (std::size_t at = 1; at <= calls.size(); ++at) {
        const std::string documents = freshDocuments();
        runEvent(event, documents, static_cast<int>(at));
        const Restarted seen = afterRestart(event, documents);
        disagreeing += seen.disagreement.empty() ? 0 : 1;
        littered += seen.leftBehind.empty() ? 0 : 1;
        const std::string where = fmt::format("killed at call {} of {} ({})", at, calls.size(), calls[at - 1]);
        EXPECT_EQ(seen.disagreement, "") << where;
        EXPECT_EQ(seen.leftBehind, "") << where;
    }
    std::cout << "[ figures  ] " << event.name << ": of " << calls.size() << " kill points, " << disagreeing
              << " leave tables that disagree and " << littered << " leave temporary files\n";
}

INSTANTIATE_TEST_SUITE_P(Events, KilledSave, ::testing::ValuesIn(kEvents),
                         [](const auto& p) { return std::string{p.param.name}; });

}  // namespace
}  // namespace velmorra::platform
