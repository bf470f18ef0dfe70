/*
 * Reads, saves, moves and lists files under four base folders, in a way meant to leave a file
 * whole when a save is cut short. A single save goes to a temporary file, is flushed, and is then
 * renamed over the old version. Several files saved together get a journal that lists their
 * renames, and replayJournal carries these out, either at once or in a later run. finishWrites
 * replays a standing journal first and then sweeps up leftover temporaries. Opens, writes,
 * flushes, renames and removals go through a Syscalls object, so that FaultySyscalls can make a
 * chosen step fail.
 */
#include "platform/files_posix.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

namespace velmorra::platform {

using engine::BaseDir;

// ---------------------------------------------------------------------------------------------
// System calls

int RealSyscalls::open(const char* path, int flags, mode_t mode) {
    // An open interrupted by a signal is retried here. Read and write hand EINTR back, and their
    // callers' loops deal with it.
    int fd;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}
ssize_t RealSyscalls::read(int fd, void* buffer, std::size_t count) { return ::read(fd, buffer, count); }
ssize_t RealSyscalls::write(int fd, const void* buffer, std::size_t count) {
    return ::write(fd, buffer, count);
}
int RealSyscalls::fstat(int fd, struct stat* info) { return ::fstat(fd, info); }
int RealSyscalls::fsync(int fd) { return ::fsync(fd); }
int RealSyscalls::close(int fd) { return ::close(fd); }
int RealSyscalls::link(const char* from, const char* to) { return ::link(from, to); }
int RealSyscalls::rename(const char* from, const char* to) { return ::rename(from, to); }
int RealSyscalls::unlink(const char* path) { return ::unlink(path); }
int RealSyscalls::mkdir(const char* path, mode_t mode) { return ::mkdir(path, mode); }

// One shared instance, built on first use, for each PosixFiles that is given no Syscalls of its
// own.
Syscalls& realSyscalls() {
    static RealSyscalls real;
    return real;
}

// Records the call, then tells whether it is the one to fail. With failAt at 3, the third call
// since the last resetCount fails and the later ones go through; at 0 or below none fails. The
// count runs over all kinds of call together.
bool FaultySyscalls::step(const char* name) {
    std::lock_guard lock{mutex_};
    steps_.emplace_back(name);
    return failAt > 0 && static_cast<int>(steps_.size()) == failAt;
}

// Returns a copy made under the lock, so the caller can walk it while other threads go on adding
// steps.
std::vector<std::string> FaultySyscalls::steps() const {
    std::lock_guard lock{mutex_};
    return steps_;
}

int FaultySyscalls::calls() const {
    std::lock_guard lock{mutex_};
    return static_cast<int>(steps_.size());
}

// Counting starts again from 1, so the same failAt can strike once more.
void FaultySyscalls::resetCount() {
    std::lock_guard lock{mutex_};
    steps_.clear();
}

namespace {
// Fails the way a system call does, with errno set and -1 returned, so that callers take their
// ordinary error path.
int failWith(int error) {
    errno = error;
    return -1;
}
}  // namespace

// The failure is decided before the real call, so a failed open creates no file even with O_CREAT.
int FaultySyscalls::open(const char* path, int flags, mode_t mode) {
    if (step("open")) return failWith(failErrno);
    return RealSyscalls::open(path, flags, mode);
}
ssize_t FaultySyscalls::read(int fd, void* buffer, std::size_t count) {
    if (step("read")) return failWith(failErrno);
    return RealSyscalls::read(fd, buffer, count);
}
ssize_t FaultySyscalls::write(int fd, const void* buffer, std::size_t count) {
    // Forces short writes: with a chunk of 3, a caller saving 10 bytes needs four calls (3, 3, 3
    // and 1), and each counts as a step. The cut comes first, so the half written on failure is
    // half of the chunk.
    if (maxWriteChunk > 0) count = std::min(count, maxWriteChunk);
    if (step("write")) {
        // A disk that fills up mid-way: half the bytes land, then the error.
        if (count / 2 > 0) (void)RealSyscalls::write(fd, buffer, count / 2);
        // A failed write reports a full disk whatever failErrno holds.
        return failWith(ENOSPC);
    }
    return RealSyscalls::write(fd, buffer, count);
}
int FaultySyscalls::fstat(int fd, struct stat* info) {
    if (step("fstat")) return failWith(failErrno);
    return RealSyscalls::fstat(fd, info);
}
int FaultySyscalls::fsync(int fd) {
    if (step("fsync")) return failWith(failErrno);
    return RealSyscalls::fsync(fd);
}
int FaultySyscalls::close(int fd) {
    if (step("close")) {
        // Linux frees the descriptor even when close reports an error.
        (void)RealSyscalls::close(fd);
        return failWith(failErrno);
    }
    return RealSyscalls::close(fd);
}
// As with rename, unlink and mkdir below, an injected failure leaves the disk untouched.
int FaultySyscalls::link(const char* from, const char* to) {
    if (step("link")) return failWith(failErrno);
    return RealSyscalls::link(from, to);
}
int FaultySyscalls::rename(const char* from, const char* to) {
    if (step("rename")) return failWith(failErrno);
    return RealSyscalls::rename(from, to);
}
int FaultySyscalls::unlink(const char* path) {
    if (step("unlink")) return failWith(failErrno);
    return RealSyscalls::unlink(path);
}
int FaultySyscalls::mkdir(const char* path, mode_t mode) {
    if (step("mkdir")) return failWith(failErrno);
    return RealSyscalls::mkdir(path, mode);
}

// ---------------------------------------------------------------------------------------------
// Names and places

bool isPlainRelativeName(std::string_view name) {
    // An empty name would mean the base folder itself.
    if (name.empty() || name.size() > 4096) return false;
    // The system calls take C strings and would stop at the NUL, opening another name than the one
    // checked here.
    if (name.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    // "saves/a.dat" passes as "saves" and "a.dat"; "a//b" fails on its empty middle segment, and
    // "../a" on its first, so no name climbs out of its base folder by way of "..".
    while (true) {
        std::size_t end = name.find('/', start);
        std::string_view segment = name.substr(start, end == std::string_view::npos ? end : end - start);
        // An empty first segment is an absolute path; an empty last one a trailing slash.
        if (segment.empty() || segment == "." || segment == "..") return false;
        if (segment.size() > 255) return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

namespace {

// tempNameFor puts these into names, while isOurTemporary and parseJournal look for them. Files
// left by an earlier run are recognised by the same text, so a changed marker would leave them
// lying and would void a standing journal.
constexpr const char* kTempMarker = ".~tmp-";
constexpr const char* kOldMarker = ".~old-";

// Tries HOME, then the password database, then /tmp, and takes the first two only as absolute
// paths.
std::string homeDir() {
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
    struct passwd entry {};
    struct passwd* found = nullptr;
    // The entry's strings live in this buffer, so the folder is returned as a string of its own.
    // An entry too large for the buffer makes the call fail and leads to /tmp.
    std::vector<char> buffer(16384);
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return found->pw_dir;
    return "/tmp";
}

// The XDG variables count only when they hold an absolute path.
std::string xdgDir(const char* variable, const std::string& fallback) {
    if (const char* value = std::getenv(variable); value && value[0] == '/') return value;
    return fallback;
}

// "/a//" becomes "/a", while "/" stays as it is.
std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// The marker is looked for anywhere in the entry, since the target's name stands before it. The
// journal counts as ours too, which hides it from list; finishWrites has to leave it out by
// itself.
bool isOurTemporary(const std::string& entry) {
    return !entry.empty() && entry.front() == '.' &&
           (entry.find(kTempMarker) != std::string::npos || entry.find(kOldMarker) != std::string::npos ||
            entry == kWriteJournal);
}

// The first and last lines of a journal. Any other first line makes parseJournal refuse the whole
// file.
constexpr std::string_view kJournalHeader = "velmorra journal 1";
constexpr std::string_view kJournalEnd = "end";

// The journal's renames, temporary first; nothing when it is not whole or names anything but a
// temporary file of ours for a plain name of the same folder.
std::optional<std::vector<std::pair<std::string, std::string>>> parseJournal(const std::string& text) {
    // Between header and end, each line holds a temporary name, a tab and its target. The pairs
    // keep their order, which is the order of the renames.
    std::vector<std::pair<std::string, std::string>> renames;
    std::istringstream in{text};
    std::string line;
    if (!std::getline(in, line) || line != kJournalHeader) return std::nullopt;
    while (std::getline(in, line)) {
        // The pairs are handed out only on reaching this line. A journal cut off before it falls
        // out of the loop and yields nothing, so half a list is never carried out.
        if (line == kJournalEnd) return renames;
        std::size_t tab = line.find('\t');
        if (tab == std::string::npos) return std::nullopt;
        std::string temp = line.substr(0, tab);
        std::string target = line.substr(tab + 1);
        const bool plain = isPlainRelativeName(temp) && isPlainRelativeName(target) &&
                           temp.find('/') == std::string::npos && target.find('/') == std::string::npos;
        // A temporary must carry its target's name: ".a.dat.~tmp-4321-0" may become "a.dat" but
        // not "b.dat". One bad line voids the whole journal.
        if (!plain || !temp.starts_with("." + target + kTempMarker)) return std::nullopt;
        renames.emplace_back(std::move(temp), std::move(target));
    }
    return std::nullopt;
}

// A private temporary folder under the shared /tmp must really be ours: anyone may have made a
// folder or a link of that name before us.
std::string securePrivateDir(const std::string& path) {
    (void)::mkdir(path.c_str(), 0700);
    // The mkdir above fails when the folder is left from an earlier run, so its result is not
    // read; what stands at the path decides.
    struct stat info {};
    // lstat looks at a link itself and not at what it points to, so a link fails the folder test.
    // Mode 0700 passes the mask, while 0750 leaves 050 and fails.
    if (::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
        (info.st_mode & 077) == 0)
        return path;
    // mkdtemp writes the chosen name over the X's in this string, so it cannot be const.
    std::string pattern = path + "-XXXXXX";
    if (char* made = ::mkdtemp(pattern.data())) return made;
    return path;
}

std::string describeErrno(int error) { return fmt::format("{} ({})", std::strerror(error), error); }

}  // namespace

// Works out names only and creates nothing. The user's number in the /tmp name keeps two users of
// one machine apart.
FileDirs PosixFiles::defaultDirs() {
    const std::string home = homeDir();
    FileDirs dirs;
    dirs.documents = xdgDir("XDG_DATA_HOME", home + "/.local/share") + "/velmorra";
    dirs.caches = xdgDir("XDG_CACHE_HOME", home + "/.cache") + "/velmorra";
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/')
        dirs.temporary = std::string{runtime} + "/velmorra";
    else
        dirs.temporary = fmt::format("/tmp/velmorra-{}", getuid());
#ifdef VELMORRA_DEFAULT_ASSETS
    dirs.resource = VELMORRA_DEFAULT_ASSETS;
#else
    dirs.resource = "assets";
#endif
    return dirs;
}

PosixFiles::PosixFiles(FilesSettings settings)
    : dirs_{std::move(settings.dirs)},
      readLimit_{settings.readLimit},
      log_{std::move(settings.log)},
      sys_{settings.syscalls ? settings.syscalls : &realSyscalls()} {
    // Noted before the defaults are filled in, since afterwards a folder the caller chose looks
    // just like a default one.
    const bool defaultTemporary = dirs_.temporary.empty();
    if (dirs_.documents.empty() || dirs_.caches.empty() || dirs_.temporary.empty() || dirs_.resource.empty()) {
        FileDirs defaults = defaultDirs();
        if (dirs_.documents.empty()) dirs_.documents = defaults.documents;
        if (dirs_.caches.empty()) dirs_.caches = defaults.caches;
        if (dirs_.temporary.empty()) dirs_.temporary = defaults.temporary;
        if (dirs_.resource.empty()) dirs_.resource = defaults.resource;
    }
    // Paths are joined as folder + "/" + name and split at the last slash, so the folders are kept
    // without one at the end.
    dirs_.documents = withoutTrailingSlashes(dirs_.documents);
    dirs_.caches = withoutTrailingSlashes(dirs_.caches);
    dirs_.temporary = withoutTrailingSlashes(dirs_.temporary);
    dirs_.resource = withoutTrailingSlashes(dirs_.resource);
    // This rfind, held to position 0, tests for a prefix. A default folder under /tmp is checked
    // or made here, so the constructor may touch the disk; a folder named by the caller is taken
    // as given.
    if (defaultTemporary && dirs_.temporary.rfind("/tmp/", 0) == 0) dirs_.temporary = securePrivateDir(dirs_.temporary);
}

void PosixFiles::log(const std::string& line) const {
    if (log_)
        log_(line);
    else
        std::fprintf(stderr, "velmorra files: %s\n", line.c_str());
}

const std::string& PosixFiles::dir(BaseDir base) const {
    switch (base) {
        case BaseDir::Resource: return dirs_.resource;
        case BaseDir::Documents: return dirs_.documents;
        case BaseDir::Temporary: return dirs_.temporary;
        case BaseDir::Caches: return dirs_.caches;
    }
    // Reached only by a value outside the enum.
    return dirs_.documents;
}

// An empty answer means the name was refused and the refusal logged, so callers just give up. An
// accepted name never gives an empty path.
std::string PosixFiles::pathFor(const std::string& name, BaseDir base) const {
    if (!isPlainRelativeName(name)) {
        log(fmt::format("refused the file name \"{}\"", name));
        return {};
    }
    return dir(base) + "/" + name;
}

// A file longer than count is cut, not refused, and readLimit_ plays no part. A count of 0 gives
// an empty string for any regular file that opens.
std::optional<std::string> PosixFiles::readStart(const std::string& name, std::size_t count, BaseDir base) {
    return readUpTo(name, base, count, false);
}

std::optional<std::string> PosixFiles::read(const std::string& name, BaseDir base) {
    return readUpTo(name, base, readLimit_, true);
}

std::optional<std::string> PosixFiles::readUpTo(const std::string& name, BaseDir base, std::size_t most, bool whole) {
    const std::string path = pathFor(name, base);
    if (path.empty()) return std::nullopt;
    // A pipe or a device under the name would hold the game at its start: only a regular file is
    // opened, and without waiting, should one take its place between the look and the open.
    if (struct stat seen {}; ::stat(path.c_str(), &seen) == 0 && !S_ISREG(seen.st_mode)) {
        log(fmt::format("{} is not a regular file; not read", path));
        return std::nullopt;
    }
    int fd = sys_->open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd < 0) return std::nullopt;  // missing is an ordinary answer, not worth a line
    // Closes the descriptor on each of the returns below.
    struct FdCloser {
        Syscalls* sys;
        int fd;
        ~FdCloser() { (void)sys->close(fd); }
    } closer{sys_, fd};

    struct stat info {};
    // Asked of the open descriptor, so the answer is about the very file that will be read,
    // whatever the path has come to mean since the stat.
    if (sys_->fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    if (whole && static_cast<std::uintmax_t>(info.st_size) > most) {
        log(fmt::format("{} is larger than {} bytes; not read", path, most));
        return std::nullopt;
    }
    // A whole file reads one byte past the limit, to tell one that grew past it since fstat.
    const std::size_t limit = whole ? most + 1 : most;
    std::string bytes;
    // Starts at the size fstat gave, so a file that does not change needs no regrowth until the
    // check for its end.
    bytes.resize(std::min<std::uintmax_t>(limit, static_cast<std::uintmax_t>(info.st_size)));
    std::size_t have = 0;
    // With a limit of 100 and a file of 10 bytes, the first read gets 10, the buffer grows to 101,
    // and the next read answers 0, which ends the loop. The buffer grows before it is full to the
    // byte, because a read of 0 bytes would look like the end of the file.
    while (have < limit) {
        // The file may have grown since fstat: read on, but never past the limit.
        if (have == bytes.size()) bytes.resize(std::min(limit, std::max<std::size_t>(bytes.size() * 2, 4096)));
        ssize_t got = sys_->read(fd, bytes.data() + have, bytes.size() - have);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            log(fmt::format("could not read {}: {}", path, describeErrno(errno)));
            return std::nullopt;
        }
        if (got == 0) break;
        have += static_cast<std::size_t>(got);
    }
    // With a limit of 100, having 101 bytes proves that the file is too long.
    if (whole && have > most) {
        log(fmt::format("{} grew beyond {} bytes; not read", path, most));
        return std::nullopt;
    }
    // Cuts off the unused part of the buffer.
    bytes.resize(have);
    return bytes;
}

// Tries the folder itself first and climbs only when its parent is missing. For "/a/b/c" with just
// "/a" there, mkdir fails with ENOENT, the call for "/a/b" makes that one, and the last line makes
// "c". Each folder made on the way gets the same mode.
bool PosixFiles::makeDirs(const std::string& path, mode_t mode) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
    // EEXIST counts as success, as another process may have made the folder since the stat.
    if (sys_->mkdir(path.c_str(), mode) == 0 || errno == EEXIST) return true;
    if (errno != ENOENT) return false;
    std::size_t slash = path.rfind('/');
    // No parent is left to make: the path has no slash, or its parent is the root.
    if (slash == std::string::npos || slash == 0) return false;
    if (!makeDirs(path.substr(0, slash), mode)) return false;
    return sys_->mkdir(path.c_str(), mode) == 0 || errno == EEXIST;
}

// Flushing a file covers its contents; the names in a folder, and so a rename, need a flush of the
// folder itself.
bool PosixFiles::syncDir(const std::string& path) {
    int fd = sys_->open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return false;
    int synced = sys_->fsync(fd);
    // Kept across the close, which may change errno, so that the caller's message gives the reason
    // the flush failed.
    int error = errno;
    // Closing a folder read for fsync has nothing left to report.
    (void)sys_->close(fd);
    errno = error;
    return synced == 0;
}

// "/d/save.dat" becomes "/d/.save.dat.~tmp-4321-0" in process 4321. The temporary stays in its
// target's folder because a rename cannot cross file systems. The process number keeps two running
// games apart, and the serial two calls of one game. The path must hold a slash.
std::string PosixFiles::tempNameFor(const std::string& path, const char* kind) {
    std::size_t slash = path.rfind('/');
    std::string parent = path.substr(0, slash);
    std::string leaf = path.substr(slash + 1);
    // Keep the temporary name within NAME_MAX whatever the leaf's length.
    if (leaf.size() > 200) leaf.resize(200);
    return fmt::format("{}/.{}{}{}-{}", parent, leaf, kind, getpid(), serial_.fetch_add(1));
}

// The order of steps carries the promise: were the rename to come before the flush, a power cut
// could leave the name on a file whose bytes never reached the disk. A reader meanwhile finds
// either the whole old version or the whole new one under the name.
bool PosixFiles::write(const std::string& name, const std::string& bytes, BaseDir base) {
    if (base == BaseDir::Resource) {
        log(fmt::format("refused to write \"{}\" among the game's resources", name));
        return false;
    }
    const std::string path = pathFor(name, base);
    if (path.empty()) return false;
    // The name may hold folders of its own: for "a/b.dat" the folder "a" is made as well.
    const std::string parent = path.substr(0, path.rfind('/'));
    const bool isPrivate = base == BaseDir::Temporary;

    if (!makeDirs(parent, isPrivate ? 0700 : 0755)) {
        log(fmt::format("could not make the folder {}: {}", parent, describeErrno(errno)));
        return false;
    }

    const std::string temp = tempNameFor(path, kTempMarker);
    // O_EXCL makes the open fail if anything already stands under the name, so no other file is
    // ever overwritten.
    int fd = sys_->open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, isPrivate ? 0600 : 0644);
    if (fd < 0) {
        log(fmt::format("could not create {}: {}", temp, describeErrno(errno)));
        return false;
    }
    // Takes the error as a value, because the logging and the unlink may change errno. Callers
    // that still hold the descriptor close it first.
    auto fail = [&](const char* what, int error) {
        log(fmt::format("could not {} {}: {}; {} is left as it was", what, temp, describeErrno(error), path));
        (void)sys_->unlink(temp.c_str());
        return false;
    };

    std::size_t done = 0;
    // One call may take fewer bytes than it is offered, so the loop goes on from what was written.
    // Empty content skips it and saves an empty file.
    while (done < bytes.size()) {
        ssize_t put = sys_->write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            // A write that takes nothing and gives no error is treated as a full disk; trying
            // again could go on forever.
            int error = put < 0 ? errno : ENOSPC;
            (void)sys_->close(fd);
            return fail("write", error);
        }
        done += static_cast<std::size_t>(put);
    }
    if (sys_->fsync(fd) != 0) {
        int error = errno;
        (void)sys_->close(fd);
        return fail("flush", error);
    }
    // Some file systems report a failed write only at close. The descriptor is not closed a second
    // time.
    if (sys_->close(fd) != 0) return fail("close", errno);

    // A second name for the previous version, so that it can be put back should the folder fail
    // to record the rename. Without one (no previous file, or a file system without hard links)
    // the write goes on all the same.
    enum class Previous { Kept, Absent, Unknown };
    const std::string old = tempNameFor(path, kOldMarker);
    Previous previous = Previous::Unknown;
    // The link gives the old file a second name without copying it, so the rename below takes away
    // only the first.
    if (sys_->link(path.c_str(), old.c_str()) == 0)
        previous = Previous::Kept;
    else if (errno == ENOENT)
        previous = Previous::Absent;

    if (sys_->rename(temp.c_str(), path.c_str()) != 0) {
        int error = errno;
        // The old version still stands under its own name, so the spare one goes.
        if (previous == Previous::Kept) (void)sys_->unlink(old.c_str());
        return fail("rename", error);
    }

    if (!syncDir(parent)) {
        int error = errno;
        // Going back depends on what was there: a kept version is renamed into place, and where
        // there was none the new file is removed. If that is unknown, the new file stays, since
        // removing it could leave no version at all.
        bool restored = false;
        if (previous == Previous::Kept)
            restored = sys_->rename(old.c_str(), path.c_str()) == 0;
        else if (previous == Previous::Absent)
            restored = sys_->unlink(path.c_str()) == 0;
        log(fmt::format("could not flush the folder {}: {}; {}", parent, describeErrno(error),
                        restored ? "the previous version is back" : "the new version may not last"));
        return false;
    }

    // The new version is already flushed, so a spare name that cannot be removed is logged and the
    // save still counts as done. finishWrites takes such leftovers away later.
    if (previous == Previous::Kept && sys_->unlink(old.c_str()) != 0)
        log(fmt::format("saved {}, but could not remove its previous version {}: {}", path, old,
                        describeErrno(errno)));
    return true;
}

// Each file is first written in full under a temporary name, and the journal then decides for all
// of them at once. Before it stands, a failure drops the temporaries; after it stands, the renames
// are to be finished, not undone. A name given twice gets two temporaries, and the later one wins.
bool PosixFiles::writeTogether(const std::vector<Named>& named, BaseDir base) {
    if (base == BaseDir::Resource) {
        log("refused to write among the game's resources");
        return false;
    }
    // All names are checked before anything is touched. Slashes are refused because the journal
    // holds names of one folder, and one folder flush has to cover every rename.
    for (const auto& [name, bytes] : named) {
        if (!isPlainRelativeName(name) || name.find('/') != std::string::npos) {
            log(fmt::format("refused the file name \"{}\" for a write of several files", name));
            return false;
        }
    }
    // What an earlier call left half-done goes first: its renames would undo these.
    if (!replayJournal(base)) return false;
    // A single file needs no journal, since its one rename already happens whole or not at all.
    if (named.size() == 1) return write(named.front().first, named.front().second, base);
    if (named.empty()) return true;

    const std::string folder = dir(base);
    if (!makeDirs(folder, base == BaseDir::Temporary ? 0700 : 0755)) {
        log(fmt::format("could not make the folder {}: {}", folder, describeErrno(errno)));
        return false;
    }
    std::vector<std::string> temps;
    // Its unlinks may change errno, so callers put the error into the text before they call.
    auto dropTemps = [&](const std::string& why) {
        log(fmt::format("{}; the {} files are left as they were", why, named.size()));
        for (const auto& temp : temps) (void)sys_->unlink(temp.c_str());
        return false;
    };
    std::string journal{kJournalHeader};
    journal += '\n';
    for (const auto& [name, bytes] : named) {
        const std::string temp = tempNameFor(folder + "/" + name, kTempMarker);
        int fd = sys_->open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) return dropTemps(fmt::format("could not create {}: {}", temp, describeErrno(errno)));
        // Added only once the file exists, so dropTemps removes what this call made and nothing
        // else.
        temps.push_back(temp);
        std::size_t done = 0;
        int error = 0;
        while (done < bytes.size() && error == 0) {
            ssize_t put = sys_->write(fd, bytes.data() + done, bytes.size() - done);
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0)
                error = put < 0 ? errno : ENOSPC;
            else
                done += static_cast<std::size_t>(put);
        }
        // Flushed file by file: the journal may be replayed after a power cut, and by then the
        // contents it points at must be on the disk.
        if (error == 0 && sys_->fsync(fd) != 0) error = errno;
        if (error != 0) {
            (void)sys_->close(fd);
            return dropTemps(fmt::format("could not write {}: {}", temp, describeErrno(error)));
        }
        if (sys_->close(fd) != 0) return dropTemps(fmt::format("could not close {}: {}", temp, describeErrno(errno)));
        // The folder and its slash are cut off, which leaves a line such as ".a.dat.~tmp-4321-0",
        // a tab and "a.dat".
        journal += temp.substr(folder.size() + 1) + "\t" + name + "\n";
    }
    // Added last, so that a journal with this line names every file of the set.
    journal += kJournalEnd;
    journal += '\n';
    // The new versions' names must be on the disk before the journal that points at them.
    if (!syncDir(folder))
        return dropTemps(fmt::format("could not flush the folder {}: {}", folder, describeErrno(errno)));
    // The commit point: once the journal stands, the next start finishes the renames.
    if (!write(kWriteJournal, journal, base)) {
        // A journal that stands all the same is whole: the renames go on from it.
        if (kindOf(kWriteJournal, base) == engine::FileKind::Regular) return replayJournal(base);
        // No journal stands, so no rename has begun and the temporaries can go.
        return dropTemps("could not write the journal");
    }
    // False from here does not mean that the old versions stay: some files may be renamed already,
    // and the journal is kept so that a later replay can do the rest.
    return replayJournal(base);
}

// Answers true when no journal is left to carry out, and false when one has to be tried again. It
// can be stopped at any point and repeated: of two renames with the first one done, the next run
// finds the first temporary gone, skips it and does the second.
bool PosixFiles::replayJournal(BaseDir base) {
    const std::string folder = dir(base);
    const std::string journalPath = folder + "/" + kWriteJournal;
    struct stat info {};
    if (::lstat(journalPath.c_str(), &info) != 0) return true;
    // The lstat above does not follow links, so a link under the journal's name is never read as a
    // journal.
    auto text = S_ISREG(info.st_mode) ? read(kWriteJournal, base) : std::nullopt;
    auto renames = text ? parseJournal(*text) : std::nullopt;
    if (!renames) {
        // Never ours, or not whole: it commits nothing, and the files it might name stay as they
        // are. Our next journal replaces it.
        log(fmt::format("{} is no journal of ours; it is ignored", journalPath));
        if (S_ISREG(info.st_mode)) (void)sys_->unlink(journalPath.c_str());
        return true;
    }
    for (const auto& [temp, target] : *renames) {
        const std::string from = folder + "/" + temp;
        // Already renamed by the run that wrote the journal.
        if (::lstat(from.c_str(), &info) != 0 && errno == ENOENT) continue;
        if (sys_->rename(from.c_str(), (folder + "/" + target).c_str()) != 0) {
            log(fmt::format("could not rename {} to {}: {}; the journal stays for the next try", temp, target,
                            describeErrno(errno)));
            return false;
        }
    }
    // Flushed before the journal is removed. The other way round, a power cut could lose a rename
    // together with the only record of it.
    if (!syncDir(folder)) {
        log(fmt::format("could not flush the folder {}: {}; the journal stays for the next try", folder,
                        describeErrno(errno)));
        return false;
    }
    // A journal that is already gone is as good as one removed here.
    if (sys_->unlink(journalPath.c_str()) != 0 && errno != ENOENT) {
        log(fmt::format("could not remove {}: {}", journalPath, describeErrno(errno)));
        return false;
    }
    return true;
}

// Temporaries are known by their names alone, whichever process made them, so this must not
// overlap a write in the same folder. It looks at the folder's own entries and not into its
// subfolders.
void PosixFiles::finishWrites(BaseDir base) {
    if (base == BaseDir::Resource) return;
    // After a failed replay the journal still needs its temporaries, so nothing is swept.
    if (!replayJournal(base)) return;
    const std::string folder = dir(base);
    std::error_code error;
    std::filesystem::directory_iterator it{folder, error};
    if (error) return;
    for (std::filesystem::directory_iterator end; it != end; it.increment(error)) {
        if (error) break;
        const std::string entry = it->path().filename().string();
        if (entry == kWriteJournal || !isOurTemporary(entry)) continue;
        const std::string path = folder + "/" + entry;
        struct stat info {};
        // Folders and links are left alone, even under a name like ours.
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (sys_->unlink(path.c_str()) == 0)
            log(fmt::format("removed {}, left by a save that was cut short", path));
        else
            log(fmt::format("could not remove {}: {}", path, describeErrno(errno)));
    }
}

// Follows links, so a link to a file counts as Regular. None covers a refused name and a failed
// stat as well as a missing file.
engine::FileKind PosixFiles::kindOf(const std::string& name, BaseDir base) {
    const std::string path = pathFor(name, base);
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0) return engine::FileKind::None;
    if (S_ISREG(info.st_mode)) return engine::FileKind::Regular;
    if (S_ISDIR(info.st_mode)) return engine::FileKind::Folder;
    return engine::FileKind::Other;
}

// Never replaces what is already at the new name. A link fails when the name is taken, so the test
// and the claim are one step, whereas a rename would silently replace a file there.
bool PosixFiles::moveAside(const std::string& from, const std::string& to, BaseDir base) {
    if (base == BaseDir::Resource) return false;
    const std::string source = pathFor(from, base);
    const std::string target = pathFor(to, base);
    if (source.empty() || target.empty()) return false;
    if (sys_->link(source.c_str(), target.c_str()) == 0) {
        // For a moment the file has both names. If the old one cannot be removed, the new one is
        // taken back, so a failed move leaves things as they were.
        if (sys_->unlink(source.c_str()) == 0) return true;
        log(fmt::format("could not remove {}: {}", source, describeErrno(errno)));
        (void)sys_->unlink(target.c_str());
        return false;
    }
    // Folders, and file systems without hard links: a plain rename, once the new name is free.
    struct stat info {};
    // errno is still the link's here and has to be read before lstat can change it.
    if (errno == EEXIST || ::lstat(target.c_str(), &info) == 0) return false;
    if (sys_->rename(source.c_str(), target.c_str()) == 0) return true;
    log(fmt::format("could not rename {} to {}: {}", source, target, describeErrno(errno)));
    return false;
}

bool PosixFiles::remove(const std::string& name, BaseDir base) {
    if (base == BaseDir::Resource) {
        log(fmt::format("refused to remove \"{}\" from the game's resources", name));
        return false;
    }
    const std::string path = pathFor(name, base);
    if (path.empty()) return false;
    if (sys_->unlink(path.c_str()) != 0) {
        // A missing file is not worth a line in the log, though the answer is still false.
        if (errno != ENOENT) log(fmt::format("could not remove {}: {}", path, describeErrno(errno)));
        return false;
    }
    return true;
}

// Folders count too, and a link counts only if what it points to is there.
bool PosixFiles::exists(const std::string& name, BaseDir base) {
    const std::string path = pathFor(name, base);
    if (path.empty()) return false;
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

std::vector<std::string> PosixFiles::list(const std::string& folder, BaseDir base) {
    std::string path;
    // An empty name stands for the base folder here, though pathFor would refuse it.
    if (folder.empty())
        path = dir(base);
    else
        path = pathFor(folder, base);
    if (path.empty()) return {};
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator it{path, error};
    // A folder that is missing or cannot be opened gives an empty list, not an error.
    if (error) return {};
    for (std::filesystem::directory_iterator end; it != end; it.increment(error)) {
        if (error) break;
        std::string entry = it->path().filename().string();
        if (!isOurTemporary(entry)) names.push_back(std::move(entry));
    }
    // A folder is walked in no particular order; sorting makes the answer the same each time.
    std::sort(names.begin(), names.end());
    return names;
}

// ---------------------------------------------------------------------------------------------
// Pictures

std::string picturesDirFromUserDirs(std::string_view text, const std::string& home) {
    std::string found;
    std::size_t start = 0;
    // The last line sets start to one past the size, which ends the loop, so a line without a
    // newline at its end is still read.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
        // Moved on before any of the checks below, so that a skipped line cannot be met again.
        start = end == std::string_view::npos ? text.size() + 1 : end + 1;
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        constexpr std::string_view key = "XDG_PICTURES_DIR=";
        if (line.substr(0, key.size()) != key) continue;
        std::string_view value = line.substr(key.size());
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
            value.remove_suffix(1);
        // The size test keeps a lone quote from passing as both the opening and the closing one.
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
        value = value.substr(1, value.size() - 2);
        std::string path;
        constexpr std::string_view homeVar = "$HOME";
        // With the home "/home/me", "$HOME/Pictures" gives "/home/me/Pictures". "$HOMES/x" is not
        // taken for $HOME; it stays as written and, having no slash in front, is dropped below.
        if (value.substr(0, homeVar.size()) == homeVar &&
            (value.size() == homeVar.size() || value[homeVar.size()] == '/')) {
            path = home;
            value.remove_prefix(homeVar.size());
        }
        // A backslash is dropped and the character after it kept as it is, so \" gives a plain
        // quote. One at the very end has nothing to escape and stays.
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (value[i] == '\\' && i + 1 < value.size()) ++i;
            path.push_back(value[i]);
        }
        path = withoutTrailingSlashes(path);
        // The file's format allows only $HOME-relative or absolute paths; the last line wins.
        if (!path.empty() && path.front() == '/') found = path;
    }
    return found;
}

// The environment comes first, then the user's configuration file, then "Pictures" in the home
// folder. The folder is only named here, neither made nor checked.
std::string xdgPicturesDir() {
    const std::string home = homeDir();
    if (const char* direct = std::getenv("XDG_PICTURES_DIR"); direct && direct[0] == '/')
        return withoutTrailingSlashes(direct);
    const std::string config = xdgDir("XDG_CONFIG_HOME", home + "/.config") + "/user-dirs.dirs";
    std::ifstream in{config, std::ios::binary};
    if (in) {
        // At most 64 KiB are read, and gcount then trims the text to what the file really held.
        std::string text(64 * 1024, '\0');
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<std::size_t>(in.gcount()));
        if (std::string dir = picturesDirFromUserDirs(text, home); !dir.empty()) return dir;
    }
    return home + "/Pictures";
}

}  // namespace velmorra::platform
