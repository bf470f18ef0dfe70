// The files port on a real disk, with the system calls failing one at a time where needed.

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/files_posix.hpp"

namespace velmorra::platform {
namespace {

namespace fs = std::filesystem;
using engine::BaseDir;

// Reads straight from the disk, past the class under test, so a check does not rest on the code it
// checks. A missing file gives "", the same as an empty one.
std::string slurp(const fs::path& path) {
    std::ifstream in{path, std::ios::binary};
    return {std::istreambuf_iterator<char>{in}, std::istreambuf_iterator<char>{}};
}

// The stream is a temporary that dies at the end of its statement, so the bytes are flushed and
// the file closed before the caller goes on. A file already there is replaced.
void spit(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream{path, std::ios::binary} << bytes;
}

// Every entry of a folder as the disk has it, hidden ones included.
std::vector<std::string> rawEntries(const fs::path& dir) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error code given, a folder that is not there yields an empty list instead of an
    // exception. Several tests count on that, since a write that is refused or fails early may
    // never make the folder.
    for (const auto& entry : fs::directory_iterator{dir, error}) names.push_back(entry.path().filename().string());
    // The disk gives entries in no particular order, so they are sorted to be compared with fixed
    // lists.
    std::sort(names.begin(), names.end());
    return names;
}

// Gives each test a fresh folder and a PosixFiles whose system calls go through sys_, which can
// count them, shorten writes or fail a chosen one. Only the root is made here: docs, cache, tmp
// and res do not exist until a test or a write makes them, and some tests check exactly that.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "velmorra-files-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so it needs the string's own
        // buffer, and root_ can be set only afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        files_.emplace(settings());
    }
    void TearDown() override {
        // The error code keeps a failed clean-up from throwing out of the fixture.
        std::error_code error;
        fs::remove_all(root_, error);
    }

    FilesSettings settings() {
        FilesSettings s;
        // The order is documents, caches, temporary, resource. All four lie under root_, so
        // settings() may be called only once root_ is set.
        s.dirs = {(root_ / "docs").string(), (root_ / "cache").string(), (root_ / "tmp").string(),
                  (root_ / "res").string()};
        s.log = [this](const std::string& line) { logged_.push_back(line); };
        s.syscalls = &sys_;
        // Kept small so that files of 1024 and 1025 bytes are enough to test both sides of the
        // limit.
        s.readLimit = 1024;
        return s;
    }

    fs::path docs() const { return root_ / "docs"; }

    fs::path root_;
    FaultySyscalls sys_;
    std::vector<std::string> logged_;
    // Holds a pointer to sys_ and a callback that fills logged_, so it stays the last member:
    // members are destroyed in reverse order and this one must go first. It is optional because it
    // cannot be built before SetUp knows the folder.
    std::optional<PosixFiles> files_;
};

TEST_F(FilesTest, WritesReadsReplacesAndRemoves) {
    EXPECT_FALSE(files_->exists("save.json", BaseDir::Documents));
    EXPECT_EQ(files_->read("save.json", BaseDir::Documents), std::nullopt);

    ASSERT_TRUE(files_->write("save.json", "first", BaseDir::Documents));
    EXPECT_EQ(slurp(docs() / "save.json"), "first");
    EXPECT_TRUE(files_->exists("save.json", BaseDir::Documents));

    ASSERT_TRUE(files_->write("save.json", "second, longer", BaseDir::Documents));
    EXPECT_EQ(files_->read("save.json", BaseDir::Documents), "second, longer");

    // An empty file is still a file: it reads as "", while a missing one reads as nullopt. Going
    // from 14 bytes to none also shows that nothing of the longer version stays behind.
    ASSERT_TRUE(files_->write("save.json", "", BaseDir::Documents));
    EXPECT_EQ(files_->read("save.json", BaseDir::Documents), "");

    EXPECT_TRUE(files_->remove("save.json", BaseDir::Documents));
    EXPECT_FALSE(files_->exists("save.json", BaseDir::Documents));
    // Removing what is already gone reports false.
    EXPECT_FALSE(files_->remove("save.json", BaseDir::Documents));
    // Looks at the raw folder, because list() hides temporaries and would not show one left
    // behind.
    EXPECT_EQ(rawEntries(docs()), std::vector<std::string>{});
}

TEST_F(FilesTest, BinaryBytesSurviveWhole) {
    std::string bytes;
    // 37 is odd, so any 256 values of i in a row give all 256 byte values, zero and line ends
    // among them: i = 7 gives 259, which is stored as 3. The 1000 bytes stay under the read limit
    // of 1024.
    for (int i = 0; i < 1000; ++i) bytes.push_back(static_cast<char>(i * 37));
    ASSERT_TRUE(files_->write("blob.bin", bytes, BaseDir::Documents));
    EXPECT_EQ(files_->read("blob.bin", BaseDir::Documents), bytes);
}

TEST_F(FilesTest, MakesFoldersOnDemand) {
    // Neither docs nor the two folders below it exist yet, and one of them has a space in its
    // name.
    ASSERT_TRUE(files_->write("saves/slot 1/state.json", "{}", BaseDir::Documents));
    EXPECT_EQ(slurp(docs() / "saves/slot 1/state.json"), "{}");
    EXPECT_EQ(files_->pathFor("saves/slot 1/state.json", BaseDir::Documents),
              (docs() / "saves/slot 1/state.json").string());
}

TEST_F(FilesTest, TemporaryFolderIsPrivate) {
    ASSERT_TRUE(files_->write("capture.png", "png", BaseDir::Temporary));
    struct stat info {};
    ASSERT_EQ(::stat((root_ / "tmp").c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also carries, leaving the permissions:
    // everything for the owner, nothing for group and others.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(files_->read("capture.png", BaseDir::Temporary), "png");
}

TEST_F(FilesTest, ResourcesAreReadOnly) {
    // Put there directly, since files_ refuses to write to this place.
    spit(root_ / "res/images/door.png", "door");
    EXPECT_EQ(files_->read("images/door.png", BaseDir::Resource), "door");
    EXPECT_FALSE(files_->write("images/door.png", "scribble", BaseDir::Resource));
    EXPECT_FALSE(files_->remove("images/door.png", BaseDir::Resource));
    EXPECT_EQ(slurp(root_ / "res/images/door.png"), "door");
}

TEST_F(FilesTest, ShortWritesStillWriteEverything) {
    // With at most 3 bytes taken by each call, the 47 bytes of text need at least 16 calls, so a
    // writer that ignored the returned count would lose most of them.
    sys_.maxWriteChunk = 3;
    const std::string text = "a line long enough to need several short writes";
    ASSERT_TRUE(files_->write("notes.txt", text, BaseDir::Documents));
    EXPECT_EQ(files_->read("notes.txt", BaseDir::Documents), text);
}

// Several threads write at once (the network writes downloads from its worker).
TEST_F(FilesTest, ConcurrentWritersOfDifferentFiles) {
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([this, t] {
            // Each thread rewrites a file of its own, so the end state does not depend on how the
            // threads interleave: the last value written is always "24".
            for (int i = 0; i < 25; ++i)
                EXPECT_TRUE(files_->write("w" + std::to_string(t) + ".txt", std::to_string(i), BaseDir::Documents));
        });
    for (auto& writer : writers) writer.join();
    EXPECT_EQ(files_->list("", BaseDir::Documents),
              (std::vector<std::string>{"w0.txt", "w1.txt", "w2.txt", "w3.txt"}));
    EXPECT_EQ(files_->read("w2.txt", BaseDir::Documents), "24");
}

// ---------------------------------------------------------------------------------------------
// A failure at each step of a write

const std::string kOld = "the previous version";
// 316 bytes against the 20 of kOld, so a mixture of the two versions could not pass for either,
// and still below the read limit.
const std::string kNew = std::string(300, 'n') + " the new version";

// Replacing a file: create the temporary, fill it, flush, close, keep a second name for the old
// version, rename, flush the folder (open, fsync, close), drop the old version's second name.
const std::vector<std::string> kReplaceSteps = {"open",   "write", "fsync", "close", "link",
                                                "rename", "open",  "fsync", "close", "unlink"};

// Pins the order that the failing tests below rely on, as they pick a step by its place in
// kReplaceSteps. When write() gains, loses or moves a call, the list and the numbers in both
// suites have to follow.
TEST_F(FilesTest, ReplacingGoesThroughTheseSteps) {
    ASSERT_TRUE(files_->write("save.json", kOld, BaseDir::Documents));
    // Forgets the calls of the first write, which had to make the folder and had no old version to
    // keep.
    sys_.resetCount();
    ASSERT_TRUE(files_->write("save.json", kNew, BaseDir::Documents));
    EXPECT_EQ(sys_.steps(), kReplaceSteps);
}

struct FailingStep {
    int at;              // from 1, into kReplaceSteps
    bool stillSucceeds;  // the step is not needed for the new version to be safely there
};

// Found by GoogleTest through the type's namespace and used to show the parameter: {5, true}
// prints as "step 5 (link)". The list is indexed from 0, hence the minus one.
void PrintTo(const FailingStep& step, std::ostream* out) {
    *out << "step " << step.at << " (" << kReplaceSteps[step.at - 1] << ")";
}

// Takes the parameter through WithParamInterface because FilesTest already derives from
// ::testing::Test; TestWithParam would bring in that base a second time.
class FailingReplaceTest : public FilesTest, public ::testing::WithParamInterface<FailingStep> {};

TEST_P(FailingReplaceTest, OldVersionSurvivesAndNoTemporaryStays) {
    const FailingStep step = GetParam();
    SCOPED_TRACE("failing step " + std::to_string(step.at) + ": " + kReplaceSteps[step.at - 1]);
    ASSERT_TRUE(files_->write("save.json", kOld, BaseDir::Documents));
    sys_.resetCount();
    // Counted from the reset just above, so 1 is the first call of the second write.
    sys_.failAt = step.at;

    const bool ok = files_->write("save.json", kNew, BaseDir::Documents);
    // Switched off before the checks, because files_->read() below goes through sys_ as well and
    // must not be made to fail.
    sys_.failAt = 0;

    EXPECT_EQ(ok, step.stillSucceeds);
    // One whole version or the other, and the one that write()'s answer promises.
    EXPECT_EQ(files_->read("save.json", BaseDir::Documents), ok ? kNew : kOld);
    if (!ok) {
        EXPECT_FALSE(logged_.empty());
    }
    EXPECT_EQ(files_->list("", BaseDir::Documents), std::vector<std::string>{"save.json"});

    // list() above shows what the game sees; this shows what is really on the disk, hidden names
    // included.
    std::vector<std::string> left = rawEntries(docs());
    if (kReplaceSteps[step.at - 1] == "unlink") {
        // The system refused to drop the old version's second name: it stays, hidden, and whole.
        ASSERT_EQ(left.size(), 2u);
        // The hidden name is not fixed by the test, so it takes whichever of the two entries is
        // not save.json.
        EXPECT_EQ(slurp(docs() / (left[0] == "save.json" ? left[1] : left[0])), kOld);
    } else {
        EXPECT_EQ(left, std::vector<std::string>{"save.json"});
    }
}

// Steps 7 and 8 come after the rename, when the new version already has the name, yet they must
// report failure and leave the old version readable. Once step 8 has passed, the new version is
// flushed, so steps 9 and 10 no longer change the answer.
INSTANTIATE_TEST_SUITE_P(EachStep, FailingReplaceTest,
                         ::testing::Values(FailingStep{1, false},    // create the temporary
                                           FailingStep{2, false},    // disk full half-way
                                           FailingStep{3, false},    // flush the file
                                           FailingStep{4, false},    // close the file
                                           FailingStep{5, true},     // no second name: carries on
                                           FailingStep{6, false},    // rename
                                           FailingStep{7, false},    // open the folder
                                           FailingStep{8, false},    // flush the folder: put back
                                           FailingStep{9, true},     // closing the folder
                                           FailingStep{10, true}));  // drop the old version's name

// A first write: the same steps, but there is no old version to keep (its link finds nothing).
class FailingFirstWriteTest : public FilesTest, public ::testing::WithParamInterface<int> {};

TEST_P(FailingFirstWriteTest, NoFileAtAllOnFailure) {
    const int at = GetParam();
    // No reset is needed: the fixture is new and nothing has been written, so call 1 is the mkdir.
    sys_.failAt = at;
    const bool ok = files_->write("fresh.json", kNew, BaseDir::Documents);
    sys_.failAt = 0;
    // A failed call is listed too, so entry at - 1 is the one that failed; "?" stands in if the
    // write ended before reaching it. The name alone is not enough for the last check, since close
    // occurs twice: for the file as step 5, where failure counts, and for the folder as step 10,
    // where it does not.
    const std::string step = sys_.steps().size() >= static_cast<std::size_t>(at) ? sys_.steps()[at - 1] : "?";
    SCOPED_TRACE("failing step " + std::to_string(at) + ": " + step);

    if (ok) {
        EXPECT_EQ(files_->read("fresh.json", BaseDir::Documents), kNew);
        EXPECT_EQ(rawEntries(docs()), std::vector<std::string>{"fresh.json"});
    } else {
        EXPECT_FALSE(files_->exists("fresh.json", BaseDir::Documents));
        // Holds both when the folder is empty and when it was never made, as after a failed mkdir.
        EXPECT_EQ(rawEntries(docs()), std::vector<std::string>{});
    }
    // Only the link (which finds nothing anyway) and the folder's close may fail unharmed.
    EXPECT_EQ(ok, step == "link" || (step == "close" && at > 5));
}

// mkdir (the folder is new), open, write, fsync, close, link, rename, open, fsync, close.
INSTANTIATE_TEST_SUITE_P(EachStep, FailingFirstWriteTest, ::testing::Range(1, 11));

// ---------------------------------------------------------------------------------------------
// Names

class RefusedNameTest : public FilesTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(RefusedNameTest, NothingIsTouched) {
    const std::string name = GetParam();
    // The very file that "../x" would reach from docs, so a name that climbed out would change it,
    // remove it or read it.
    spit(root_ / "x", "outside");
    EXPECT_FALSE(isPlainRelativeName(name));
    EXPECT_EQ(files_->pathFor(name, BaseDir::Documents), "");
    EXPECT_FALSE(files_->write(name, "mischief", BaseDir::Documents));
    EXPECT_FALSE(files_->write(name, "mischief", BaseDir::Temporary));
    EXPECT_EQ(files_->read(name, BaseDir::Documents), std::nullopt);
    EXPECT_EQ(files_->read(name, BaseDir::Resource), std::nullopt);
    EXPECT_FALSE(files_->exists(name, BaseDir::Documents));
    EXPECT_FALSE(files_->remove(name, BaseDir::Documents));
    EXPECT_EQ(slurp(root_ / "x"), "outside");
    // The name is refused before any folder is made for it.
    EXPECT_FALSE(fs::exists(docs()));
    EXPECT_FALSE(logged_.empty());
}

// The name with a zero byte is built with its length, since a bare literal would end at the zero
// and become the acceptable "a". The last one exceeds the 255 bytes that common Linux file systems
// allow for one name. "a/.." would stay inside the folder but is refused as well: the parts are
// judged, not where they lead.
INSTANTIATE_TEST_SUITE_P(Names, RefusedNameTest,
                         ::testing::Values("/etc/passwd", "../x", "a/../../b", "", "..", ".", "./x", "a/./b",
                                           "a//b", "dir/", "a/..", std::string("a\0b", 3),
                                           std::string(300, 'l')));

// Only a part that is exactly "." or ".." is refused; dots at the start or in the middle of a
// longer part are ordinary.
TEST(PlainNames, AcceptsOrdinaryNames) {
    for (const char* name : {"save.json", "saves/slot1.json", "a b/c-d_e.f", ".hidden", "..dots", "x..y"})
        EXPECT_TRUE(isPlainRelativeName(name)) << name;
}

// ---------------------------------------------------------------------------------------------
// Reading and listing

TEST_F(FilesTest, ReadRefusesFilesAboveTheLimit) {
    // The limit is inclusive: 1024 bytes are read, and 1025 are refused outright, not cut.
    spit(docs() / "fits.txt", std::string(1024, 'f'));
    spit(docs() / "big.txt", std::string(1025, 'b'));
    fs::create_directories(docs() / "folder");
    EXPECT_EQ(files_->read("fits.txt", BaseDir::Documents)->size(), 1024u);
    EXPECT_EQ(files_->read("big.txt", BaseDir::Documents), std::nullopt);
    EXPECT_EQ(files_->read("folder", BaseDir::Documents), std::nullopt);
    EXPECT_EQ(files_->read("nowhere.txt", BaseDir::Documents), std::nullopt);
}

// The first bytes only (a picture's header): a longer file is cut, not refused, past the limit too.
TEST_F(FilesTest, ReadStartGivesTheFirstBytesOfAnyLength) {
    spit(docs() / "short.txt", "abc");
    // 5120 bytes, with the letter changing at 1024, so a wrong offset or length would show. Asking
    // for 2000 goes past the read limit, which does not apply here.
    spit(docs() / "big.txt", std::string(1024, 'a') + std::string(4096, 'b'));
    fs::create_directories(docs() / "folder");
    EXPECT_EQ(files_->readStart("short.txt", 24, BaseDir::Documents), "abc");
    EXPECT_EQ(files_->readStart("big.txt", 1024, BaseDir::Documents), std::string(1024, 'a'));
    EXPECT_EQ(files_->readStart("big.txt", 2000, BaseDir::Documents)->size(), 2000u);
    EXPECT_EQ(files_->readStart("folder", 24, BaseDir::Documents), std::nullopt);
    EXPECT_EQ(files_->readStart("nowhere.txt", 24, BaseDir::Documents), std::nullopt);
}

TEST_F(FilesTest, ReadFailureAnswersNothing) {
    spit(docs() / "save.json", "{}");
    sys_.failAt = 3;  // open, fstat, read
    EXPECT_EQ(files_->read("save.json", BaseDir::Documents), std::nullopt);
    // Makes sure that it was the read that failed. If the order of calls changed, another step
    // would fail and the nullopt above would prove nothing about reading.
    EXPECT_EQ(sys_.steps()[2], "read");
}

TEST_F(FilesTest, ListsSortedWithoutTemporaries) {
    spit(docs() / "b.json", "");
    spit(docs() / "a.json", "");
    // The order is by byte value, not by alphabet: 'C' is 67 and 'a' is 97, so the capital comes
    // first.
    spit(docs() / "C.json", "");
    spit(docs() / ".save.json.~tmp-1-2", "");
    // A folder is listed by its own name only; what it holds takes a call of its own.
    spit(docs() / "saves/two", "");
    spit(docs() / "saves/one", "");
    EXPECT_EQ(files_->list("", BaseDir::Documents),
              (std::vector<std::string>{"C.json", "a.json", "b.json", "saves"}));
    EXPECT_EQ(files_->list("saves", BaseDir::Documents), (std::vector<std::string>{"one", "two"}));
    // A missing folder, a refused name and a place not yet made all give an empty list. The empty
    // name, refused for files, here means the place itself.
    EXPECT_EQ(files_->list("none", BaseDir::Documents), std::vector<std::string>{});
    EXPECT_EQ(files_->list("..", BaseDir::Documents), std::vector<std::string>{});
    EXPECT_EQ(files_->list("", BaseDir::Temporary), std::vector<std::string>{});
}

// ---------------------------------------------------------------------------------------------
// Places

class EnvOverride {
public:
    // A null value unsets the variable for the object's lifetime.
    EnvOverride(const char* name, const char* value) : name_{name} {
        // Copied before the change, since setenv may invalidate the pointer that getenv returned.
        // A variable that was not set leaves old_ empty, which differs from one set to "".
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // Objects in one scope are destroyed in reverse order, so nested overrides of one variable
    // unwind to the value it had at first.
    ~EnvOverride() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    // A copy would restore the variable a second time, possibly over a later change.
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object, as string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(FileDirsTest, FollowTheXdgVariables) {
    EnvOverride home{"HOME", "/home/ada"};
    EnvOverride data{"XDG_DATA_HOME", "/data"};
    // A relative path does not count, so caches fall back to .cache under HOME.
    EnvOverride cache{"XDG_CACHE_HOME", "relative/is/ignored"};
    EnvOverride runtime{"XDG_RUNTIME_DIR", "/run/user/1000"};
    FileDirs dirs = PosixFiles::defaultDirs();
    EXPECT_EQ(dirs.documents, "/data/velmorra");
    EXPECT_EQ(dirs.caches, "/home/ada/.cache/velmorra");
    EXPECT_EQ(dirs.temporary, "/run/user/1000/velmorra");
    EXPECT_FALSE(dirs.resource.empty());
}

TEST(FileDirsTest, FallBackToHomeAndTmp) {
    EnvOverride home{"HOME", "/home/ada"};
    EnvOverride data{"XDG_DATA_HOME", nullptr};
    EnvOverride runtime{"XDG_RUNTIME_DIR", nullptr};
    FileDirs dirs = PosixFiles::defaultDirs();
    EXPECT_EQ(dirs.documents, "/home/ada/.local/share/velmorra");
    // rfind from position 0 can match only at the start, so this checks the prefix and leaves the
    // rest of the name open.
    EXPECT_EQ(dirs.temporary.rfind("/tmp/velmorra-", 0), 0u);
}

TEST(FileDirsTest, GivenDirsWin) {
    FilesSettings settings;
    // The closing slash is dropped, so joined paths do not get two.
    settings.dirs.documents = "/somewhere/docs/";
    settings.dirs.resource = "/game/assets";
    PosixFiles files{settings};
    EXPECT_EQ(files.dir(BaseDir::Documents), "/somewhere/docs");
    EXPECT_EQ(files.pathFor("a.json", BaseDir::Documents), "/somewhere/docs/a.json");
    EXPECT_EQ(files.pathFor("i.png", BaseDir::Resource), "/game/assets/i.png");
    // Caches were left unset above and get a default; giving some folders does not blank the
    // others.
    EXPECT_FALSE(files.cachesDir().empty());
}

// An expected "" means that the text has no usable pictures line.
struct UserDirsCase {
    const char* text;
    const char* expected;
};

void PrintTo(const UserDirsCase& c, std::ostream* out) {
    // Spells out line ends so that a case prints on one line.
    for (const char* p = c.text; *p; ++p) *out << (*p == '\n' ? "\\n" : *p == '\r' ? "\\r" : std::string(1, *p));
}

class UserDirsTest : public ::testing::TestWithParam<UserDirsCase> {};

TEST_P(UserDirsTest, FindsThePicturesLine) {
    EXPECT_EQ(picturesDirFromUserDirs(GetParam().text, "/home/ada"), GetParam().expected);
}

// $HOME becomes /home/ada, a closing slash and a carriage return are dropped, and \" inside the
// quotes becomes a plain quote. A line that is commented out, relative or unquoted counts as
// absent. The fourth case also lacks a final line end.
INSTANTIATE_TEST_SUITE_P(
    Lines, UserDirsTest,
    ::testing::Values(UserDirsCase{"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/ada/Pictures"},
                      UserDirsCase{"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                   "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
                                   "/home/ada/Bilder"},
                      UserDirsCase{"  XDG_PICTURES_DIR=\"/srv/photos/\"\r\n", "/srv/photos"},
                      UserDirsCase{"XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\"\"", "/home/ada/My \"Pics\""},
                      UserDirsCase{"#XDG_PICTURES_DIR=\"$HOME/Old\"\n", ""},
                      UserDirsCase{"XDG_PICTURES_DIR=\"relative\"\n", ""},
                      UserDirsCase{"XDG_PICTURES_DIR=$HOME/unquoted\n", ""},
                      UserDirsCase{"", ""}));

TEST(PicturesDirTest, VariableThenUserDirsThenHome) {
    std::string pattern = (fs::temp_directory_path() / "velmorra-config-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path config = pattern;
    EnvOverride home{"HOME", "/home/ada"};
    EnvOverride configHome{"XDG_CONFIG_HOME", config.c_str()};
    {
        // The inner scope ends this override before the next one unsets the variable, so the later
        // checks see neither "/pics" nor a value from the machine running the test.
        EnvOverride direct{"XDG_PICTURES_DIR", "/pics"};
        EXPECT_EQ(xdgPicturesDir(), "/pics");
    }
    EnvOverride direct{"XDG_PICTURES_DIR", nullptr};
    // The config folder is still empty, so only HOME is left to go by.
    EXPECT_EQ(xdgPicturesDir(), "/home/ada/Pictures");
    // Written between two calls: the second must see it, so the answer may not be kept from the
    // first.
    spit(config / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Images\"\n");
    EXPECT_EQ(xdgPicturesDir(), "/home/ada/Images");
    fs::remove_all(config);
}

}  // namespace
}  // namespace velmorra::platform
