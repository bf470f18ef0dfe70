/*
 * Plans the assets from the description records and makes those that changed. make_assets reads
 * and plans before handing over to run, which compares hashes and file sizes with the last
 * manifest, queues what differs and lets a pool of threads draw and write it. The threads share
 * the new manifest and the report under one mutex. The manifest is written after the threads are
 * joined, so a run cut short leaves the old one and the next run checks against that.
 */
#include "run.hpp"

#include <fnmatch.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include <fmt/format.h>

namespace velmorra::studio {

namespace fs = std::filesystem;

bool matches_only(const std::string& pattern, const Asset& asset) {
    if (pattern.empty()) return true;
    return fnmatch(pattern.c_str(), asset.path.c_str(), 0) == 0 ||
           (!asset.name.empty() && fnmatch(pattern.c_str(), asset.name.c_str(), 0) == 0);
}

void write_atomically(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    // The temporary file stands beside its target because a rename replaces a file in one step
    // just within one file system; the process number keeps two running studios off each other's
    // part files.
    fs::path temp = path;
    temp += fmt::format(".part-{}", ::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so a full disk shows in the stream's state before the check
        // below.
        out.close();
        if (!out) {
            std::error_code ec;
            fs::remove(temp, ec);
            throw std::runtime_error(fmt::format("cannot write {}", temp.string()));
        }
    }
    fs::rename(temp, path);
}

namespace {

struct Entry {
    std::uint64_t hash = 0;
    std::uintmax_t size = 0;
};

// One line a file: hash, size, path. Unreadable lines are dropped: the worst that happens is a file
// made again.
std::map<std::string, Entry> read_manifest(const fs::path& file) {
    std::map<std::string, Entry> m;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string hash, path;
        Entry e;
        if (!(s >> hash >> e.size) || !std::getline(s >> std::ws, path) || path.empty()) continue;
        try {
            e.hash = std::stoull(hash, nullptr, 16);
        } catch (const std::exception&) {
            continue;
        }
        m[path] = e;
    }
    return m;
}

void write_manifest(const fs::path& file, const std::map<std::string, Entry>& m) {
    std::string text;
    for (const auto& [path, e] : m) text += fmt::format("{:016x} {} {}\n", e.hash, e.size, path);
    write_atomically(file, text);
}

}  // namespace

RunReport run(const std::vector<Asset>& assets, const RunOptions& options) {
    RunReport report;
    fs::create_directories(options.out);
    const fs::path manifest_file = options.out / kManifestName;
    const auto old = read_manifest(manifest_file);
    // A partial run starts from the old entries, so files outside its pattern stay known; a full
    // run starts empty, which drops entries no description has any more.
    std::map<std::string, Entry> next = options.only.empty() ? std::map<std::string, Entry>{} : old;

    struct Job {
        const Asset* asset;
        std::uint64_t hash;
    };
    std::vector<Job> todo;
    for (const Asset& a : assets) {
        if (!matches_only(options.only, a)) continue;
        ++report.selected;
        std::uint64_t hash = fnv1a(a.fingerprint, fnv1a(kStudioVersion));
        auto it = old.find(a.path);
        std::error_code ec;
        auto size = fs::file_size(options.out / a.path, ec);
        if (it != old.end() && it->second.hash == hash && !ec && size == it->second.size) {
            next[a.path] = it->second;
            ++report.unchanged;
            continue;
        }
        todo.push_back({&a, hash});
    }

    std::mutex lock;
    std::atomic<std::size_t> cursor{0};
    auto worker = [&] {
        for (std::size_t i; (i = cursor++) < todo.size();) {
            const Job& job = todo[i];
            try {
                std::string bytes = job.asset->make();
                write_atomically(options.out / job.asset->path, bytes);
                std::lock_guard<std::mutex> g(lock);
                next[job.asset->path] = {job.hash, bytes.size()};
                ++report.written;
                if (options.log) *options.log << "  made " << job.asset->path << '\n';
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> g(lock);
                // Without its entry a failed asset counts as changed, so the next run tries it
                // again even if its old file is still there.
                next.erase(job.asset->path);
                report.failures.push_back(fmt::format("{}: {}: {}", job.asset->where.str(), job.asset->path, e.what()));
            }
        }
    };
    // With 8 jobs and 3 assets this gives 3 threads: two in the pool and the calling one, which
    // works too.
    unsigned threads = std::max(1u, std::min<unsigned>(options.jobs, static_cast<unsigned>(todo.size())));
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (auto& t : pool) t.join();

    // A full run also clears away what no description makes any more, so the set matches the sources.
    if (options.only.empty()) {
        std::set<std::string> described;
        for (const Asset& a : assets) described.insert(a.path);
        for (const auto& [path, e] : old) {
            if (described.count(path)) continue;  // made, unchanged, or failed this time
            std::error_code ec;
            if (fs::remove(options.out / path, ec)) ++report.removed;
        }
    }
    write_manifest(manifest_file, next);
    // Threads finish in no fixed order; sorting makes the list the same from run to run.
    std::sort(report.failures.begin(), report.failures.end());
    return report;
}

RunReport make_assets(const fs::path& data_dir, const RunOptions& options) {
    std::vector<Asset> assets = standard_kinds().plan(read_records_dir(data_dir));
    return run(assets, options);
}

}  // namespace velmorra::studio
