/*
 * Turns description records into one checked list of assets. Readers are registered first, by kind
 * or for a set of kinds; plan then runs the kind readers over the records in order, and the set
 * readers after them. Both feed the same path check, table of seen paths and fingerprint step, and
 * the first error throws, so no partial list comes out.
 */
#include "catalogue.hpp"

#include <algorithm>

#include <fmt/format.h>

namespace velmorra::studio {

void Kinds::add(const std::string& kind, const std::string& version, KindReader reader) {
    // Adding a kind again replaces its version and reader, whereas a set added twice runs twice.
    readers_[kind] = Entry{version, std::move(reader)};
}

void Kinds::add_set(const std::string& name, const std::string& version, std::vector<std::string> kinds,
                    SetReader reader) {
    sets_.push_back(Set{name, version, std::move(kinds), std::move(reader)});
}

namespace {

void check_path(const Asset& a) {
    const std::string& p = a.path;
    auto bad = [&](const char* why) { throw DescriptionError(a.where, fmt::format("bad path '{}': {}", p, why)); };
    if (p.empty()) bad("empty");
    if (p.front() == '/') bad("it must be relative to the asset directory");
    if (p.find('\\') != std::string::npos) bad("use '/' between folders");
    std::size_t start = 0;
    // The bound includes p.size() so that a trailing slash is caught: for "a/" the second pass
    // starts at 2, gets an empty part and throws.
    while (start <= p.size()) {
        std::size_t slash = p.find('/', start);
        std::string part = p.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..") bad("every folder needs a plain name");
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
}

}  // namespace

std::vector<Asset> Kinds::plan(const std::vector<Record>& records) const {
    std::vector<Asset> all;
    std::map<std::string, Where> seen;
    auto keep = [&](Asset& a, const std::string& fingerprint) {
        check_path(a);
        // emplace leaves an existing entry alone, so on a duplicate prev still holds the first
        // place.
        auto [prev, fresh] = seen.emplace(a.path, a.where);
        if (!fresh)
            throw DescriptionError(a.where, fmt::format("duplicate path '{}' (first at {})", a.path,
                                                        prev->second.str()));
        a.fingerprint = a.fingerprint.empty() ? fingerprint : fingerprint + "\x1e" + a.fingerprint;
        all.push_back(std::move(a));
    };
    for (const Record& r : records) {
        auto it = readers_.find(r.kind);
        if (it == readers_.end()) throw DescriptionError(r.at(), fmt::format("unknown kind '{}'", r.kind));
        std::string meaning = r.canonical();
        for (Asset& a : it->second.reader(r)) {
            // Must come before keep, which reports errors at this place and records it for later
            // duplicates.
            if (a.where.file.empty()) a.where = r.at();
            keep(a, fmt::format("{}\x1e{}\x1e{}\x1e{}", r.kind, it->second.version, a.path, meaning));
        }
    }
    for (const Set& set : sets_) {
        std::vector<const Record*> members;
        for (const Record& r : records)
            if (std::find(set.kinds.begin(), set.kinds.end(), r.kind) != set.kinds.end()) members.push_back(&r);
        // Runs even when no record matches; the reader then gets an empty list.
        for (Asset& a : set.reader(members)) {
            if (a.where.file.empty() && !members.empty()) a.where = members.front()->at();
            keep(a, fmt::format("set {}\x1e{}\x1e{}", set.name, set.version, a.path));
        }
    }
    return all;
}

Kinds standard_kinds() {
    Kinds kinds;
    add_sound_kinds(kinds);
    add_picture_kinds(kinds);
    return kinds;
}

}  // namespace velmorra::studio
