#pragma once
// Stand-ins for the game's tests: files in memory that can be made to fail in the ways a disk
// does, and a console that keeps what it is told.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ports.hpp"

namespace velmorra::game::testing {

// Files in memory, one namespace per base directory ("doc:table_steps.json"). Writes are whole,
// like the real ones: a failed write leaves the previous bytes.
class FakeFiles final : public engine::Files {
public:
    using BaseDir = engine::BaseDir;

    // ---- what the test arranges ----
    void put(const std::string& name, std::string bytes, BaseDir base = BaseDir::Documents) {
        files[key(name, base)] = std::move(bytes);
    }
    [[nodiscard]] std::optional<std::string> text(const std::string& name, BaseDir base = BaseDir::Documents) const {
        auto it = files.find(key(name, base));
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    [[nodiscard]] bool has(const std::string& name, BaseDir base = BaseDir::Documents) const {
        return files.contains(key(name, base));
    }
    // Successful writes of one file so far.
    [[nodiscard]] int writesOf(const std::string& name, BaseDir base = BaseDir::Documents) const {
        auto it = writeCounts.find(key(name, base));
        return it == writeCounts.end() ? 0 : it->second;
    }

    std::map<std::string, std::string> files;   // by key(name, base)
    bool failAllWrites = false;
    int failNextWrites = 0;                      // this many writes fail, then writes work again
    std::set<std::string> failWritesOf;          // names whose writes always fail
    std::set<std::string> unreadable;            // names that exist but cannot be read
    bool failRemoves = false;
    bool failMoves = false;
    std::set<std::string> folders;               // keys under which a folder stands
    std::set<std::string> specials;              // keys under which a pipe or a device stands
    std::function<void(const std::string& name)> onWrite;  // called as each write begins
    std::function<void(const std::string& name)> onRemove;  // called as each removal begins

    std::vector<std::string> reads;              // name of every read, in order
    std::vector<std::string> writeLog;           // key of every successful write, in order
    std::map<std::string, int> writeCounts;      // by key
    int failedWrites = 0;
    std::vector<std::string> removed;            // key of every removal asked for

    // ---- the port ----
    [[nodiscard]] std::string pathFor(const std::string& name, BaseDir base) const override { return key(name, base); }
    [[nodiscard]] std::optional<std::string> read(const std::string& name, BaseDir base) override {
        reads.push_back(name);
        if (unreadable.contains(name)) return std::nullopt;
        return text(name, base);
    }
    bool write(const std::string& name, const std::string& bytes, BaseDir base) override {
        return writeTogether({{name, bytes}}, base);
    }
    // All or none, as the real files: no write lands unless every one of them can.
    bool writeTogether(const std::vector<Named>& named, BaseDir base) override {
        for (const auto& [name, bytes] : named) {
            if (onWrite) onWrite(name);
            if (failAllWrites || failWritesOf.contains(name) || base == BaseDir::Resource) {
                ++failedWrites;
                return false;
            }
        }
        if (failNextWrites > 0) {
            --failNextWrites;
            ++failedWrites;
            return false;
        }
        for (const auto& [name, bytes] : named) {
            const std::string k = key(name, base);
            files[k] = bytes;
            writeLog.push_back(k);
            ++writeCounts[k];
        }
        return true;
    }
    [[nodiscard]] engine::FileKind kindOf(const std::string& name, BaseDir base) override {
        if (folders.contains(key(name, base))) return engine::FileKind::Folder;
        if (specials.contains(key(name, base))) return engine::FileKind::Other;
        return has(name, base) ? engine::FileKind::Regular : engine::FileKind::None;
    }
    bool moveAside(const std::string& from, const std::string& to, BaseDir base) override {
        if (failMoves || !has(from, base) || kindOf(to, base) != engine::FileKind::None) return false;
        files[key(to, base)] = files[key(from, base)];
        files.erase(key(from, base));
        if (unreadable.erase(from) > 0) unreadable.insert(to);
        return true;
    }
    bool remove(const std::string& name, BaseDir base) override {
        if (onRemove) onRemove(name);
        removed.push_back(key(name, base));
        if (failRemoves) return false;
        return files.erase(key(name, base)) > 0;
    }
    [[nodiscard]] bool exists(const std::string& name, BaseDir base) override { return has(name, base); }
    [[nodiscard]] std::vector<std::string> list(const std::string& folder, BaseDir base) override {
        const std::string start = key(folder.empty() || folder.back() == '/' ? folder : folder + "/", base);
        std::vector<std::string> out;
        for (const auto& [k, bytes] : files) {
            if (k.starts_with(start) && k.find('/', start.size()) == std::string::npos) out.push_back(k.substr(start.size()));
        }
        return out;
    }

    static std::string key(const std::string& name, BaseDir base) {
        switch (base) {
            case BaseDir::Resource: return "res:" + name;
            case BaseDir::Documents: return "doc:" + name;
            case BaseDir::Temporary: return "tmp:" + name;
            case BaseDir::Caches: return "cache:" + name;
        }
        return "?:" + name;
    }
};

// Keeps every console line.
class ConsoleLog {
public:
    [[nodiscard]] std::function<void(const std::string&)> fn() {
        return [this](const std::string& line) { lines.push_back(line); };
    }
    // Whether some line holds every one of the parts.
    [[nodiscard]] bool has(std::initializer_list<std::string_view> parts) const {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return std::all_of(parts.begin(), parts.end(),
                               [&](std::string_view part) { return line.find(part) != std::string::npos; });
        });
    }
    [[nodiscard]] std::string all() const {
        std::string out;
        for (const auto& line : lines) out += line + "\n";
        return out;
    }
    void clear() { lines.clear(); }
    std::vector<std::string> lines;
};

}  // namespace velmorra::game::testing
