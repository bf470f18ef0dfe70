#pragma once
// Files on a POSIX system. Every write is whole: the bytes go to a temporary file beside the
// target, are flushed to the disk, and only then take the target's name, so a crash, a full disk
// or a failing drive leaves the previous version where it was. Names come from saved data and
// from scripts, so they are checked before they are joined to a base directory.
//
// The system calls go through `Syscalls` so that tests can make any one of them fail.

#include <sys/stat.h>
#include <sys/types.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ports.hpp"

namespace velmorra::platform {

// The few system calls the files go through. Each answers as its POSIX namesake, errno included.
class Syscalls {
public:
    virtual ~Syscalls() = default;
    virtual int open(const char* path, int flags, mode_t mode) = 0;
    virtual ssize_t read(int fd, void* buffer, std::size_t count) = 0;
    virtual ssize_t write(int fd, const void* buffer, std::size_t count) = 0;
    virtual int fstat(int fd, struct stat* info) = 0;
    virtual int fsync(int fd) = 0;
    virtual int close(int fd) = 0;
    virtual int link(const char* from, const char* to) = 0;
    virtual int rename(const char* from, const char* to) = 0;
    virtual int unlink(const char* path) = 0;
    virtual int mkdir(const char* path, mode_t mode) = 0;
};

class RealSyscalls : public Syscalls {
public:
    int open(const char* path, int flags, mode_t mode) override;
    ssize_t read(int fd, void* buffer, std::size_t count) override;
    ssize_t write(int fd, const void* buffer, std::size_t count) override;
    int fstat(int fd, struct stat* info) override;
    int fsync(int fd) override;
    int close(int fd) override;
    int link(const char* from, const char* to) override;
    int rename(const char* from, const char* to) override;
    int unlink(const char* path) override;
    int mkdir(const char* path, mode_t mode) override;
};

// The process's one real set.
Syscalls& realSyscalls();

// Real calls, except that the call numbered `failAt` (from 1) fails as a sick disk would: a write
// puts half its bytes down and then reports a full disk, a close closes and reports EIO, every
// other call does nothing and reports EIO. `maxWriteChunk` makes writes short, as pipes and
// signals may. Every call is counted and named in `steps`, so a test can first watch a good run
// and then fail each of its steps in turn.
class FaultySyscalls : public RealSyscalls {
public:
    int failAt = 0;                          // 0: nothing fails
    std::size_t maxWriteChunk = 0;           // 0: writes are whole
    int failErrno = EIO;                     // what the failed call (other than write) reports

    [[nodiscard]] std::vector<std::string> steps() const;
    [[nodiscard]] int calls() const;
    void resetCount();

    int open(const char* path, int flags, mode_t mode) override;
    ssize_t read(int fd, void* buffer, std::size_t count) override;
    ssize_t write(int fd, const void* buffer, std::size_t count) override;
    int fstat(int fd, struct stat* info) override;
    int fsync(int fd) override;
    int close(int fd) override;
    int link(const char* from, const char* to) override;
    int rename(const char* from, const char* to) override;
    int unlink(const char* path) override;
    int mkdir(const char* path, mode_t mode) override;

private:
    // Counts the call and answers whether it is the one to fail.
    bool step(const char* name);
    mutable std::mutex mutex_;
    std::vector<std::string> steps_;
};

// Where each kind of file lives. Empty fields take the desktop's usual places.
struct FileDirs {
    std::string documents;   // $XDG_DATA_HOME/velmorra, else ~/.local/share/velmorra
    std::string caches;      // $XDG_CACHE_HOME/velmorra, else ~/.cache/velmorra
    std::string temporary;   // $XDG_RUNTIME_DIR/velmorra, else /tmp/velmorra-<uid>; mode 0700
    std::string resource;    // the game's assets
};

struct FilesSettings {
    FileDirs dirs;
    // Larger files are not read at all: no saved file of ours comes near it.
    std::size_t readLimit = std::size_t{16} << 20;
    // Told about every refused name and failed call. May be called from the network's worker.
    std::function<void(const std::string&)> log;
    // Null: the real system calls.
    Syscalls* syscalls = nullptr;
};

// The journal of a `writeTogether` between its commit point and its end.
inline constexpr const char* kWriteJournal = ".velmorra-journal";

// A name that stays inside its base directory: relative, made of plain segments separated by
// single slashes, none of them empty, "." or "..", and without NUL bytes.
[[nodiscard]] bool isPlainRelativeName(std::string_view name);

// Safe to use from several threads at once (downloads are written from the network's worker).
class PosixFiles final : public engine::Files {
public:
    explicit PosixFiles(FilesSettings settings = {});

    // Full path of a checked name; empty when the name is refused.
    [[nodiscard]] std::string pathFor(const std::string& name, engine::BaseDir base) const override;
    // Nothing when the file is missing, unreadable, a folder, above the size limit, or misnamed.
    [[nodiscard]] std::optional<std::string> read(const std::string& name, engine::BaseDir base) override;
    // Only the first bytes, whatever the file's size: a list of pictures reads their headers.
    [[nodiscard]] std::optional<std::string> readStart(const std::string& name, std::size_t count,
                                                       engine::BaseDir base) override;
    // Replaces the file whole, making its folders as needed. False, with the previous version
    // left intact and no temporary file behind, when any step fails. The resource directory is
    // the game's own and is never written.
    bool write(const std::string& name, const std::string& bytes, engine::BaseDir base) override;
    // The files' new versions are written and flushed beside them first, then a journal naming
    // the renames; the renames follow and the journal goes. A start that finds the journal does
    // the renames it names (`finishWrites`), so a kill at any step leaves all old or all new.
    // Only names of the base folder itself are taken.
    bool writeTogether(const std::vector<Named>& named, engine::BaseDir base) override;
    // Completes a journal left behind, then removes every temporary file of ours that an earlier
    // run left in the base folder. Only for the start, while nothing of this run is being written.
    void finishWrites(engine::BaseDir base) override;
    [[nodiscard]] engine::FileKind kindOf(const std::string& name, engine::BaseDir base) override;
    // A link under the new name, then the old one unlinked, so that nothing is ever replaced.
    bool moveAside(const std::string& from, const std::string& to, engine::BaseDir base) override;
    bool remove(const std::string& name, engine::BaseDir base) override;
    [[nodiscard]] bool exists(const std::string& name, engine::BaseDir base) override;
    // Names of the entries of a folder ("" for the base itself), sorted, without our own
    // temporary files.
    [[nodiscard]] std::vector<std::string> list(const std::string& folder, engine::BaseDir base) override;

    [[nodiscard]] const std::string& dir(engine::BaseDir base) const;
    [[nodiscard]] const std::string& cachesDir() const { return dirs_.caches; }
    [[nodiscard]] const FileDirs& dirs() const { return dirs_; }

    // The desktop's defaults, as they stand in the environment now.
    [[nodiscard]] static FileDirs defaultDirs();

private:
    // At most `most` bytes of a regular file; `whole`: a longer one is refused (and logged), not cut.
    [[nodiscard]] std::optional<std::string> readUpTo(const std::string& name, engine::BaseDir base, std::size_t most,
                                                      bool whole);
    void log(const std::string& line) const;
    bool makeDirs(const std::string& path, mode_t mode);
    bool syncDir(const std::string& path);
    std::string tempNameFor(const std::string& path, const char* kind);
    // Does the renames of the base's journal, if it has one, and removes it; false while a rename
    // it names could not be done (the journal then stays for the next try).
    bool replayJournal(engine::BaseDir base);

    FileDirs dirs_;
    std::size_t readLimit_;
    std::function<void(const std::string&)> log_;
    Syscalls* sys_;
    std::atomic<unsigned> serial_{0};
};

// Where the user keeps pictures: $XDG_PICTURES_DIR, else the line in user-dirs.dirs of
// $XDG_CONFIG_HOME (~/.config), else ~/Pictures.
[[nodiscard]] std::string xdgPicturesDir();
// The pictures line of a user-dirs.dirs text, with $HOME expanded; empty when there is none.
[[nodiscard]] std::string picturesDirFromUserDirs(std::string_view userDirsText, const std::string& home);

}  // namespace velmorra::platform
