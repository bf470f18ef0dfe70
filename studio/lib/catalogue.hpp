#pragma once
// From records to the files they stand for. Each kind of record ("sfx", "music", and later the picture
// kinds "scene", "object", "item", ...) has a reader that checks the record and returns the assets it
// describes, each with a function that makes the file's bytes. Nothing is made while reading, so a
// mistake anywhere stops the studio before any file is touched.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "description.hpp"

namespace velmorra::studio {

struct Asset {
    std::string path;  // relative to the output directory, '/'-separated
    std::string name;  // what --only may also match (an effect's name), may be empty
    Where where;
    // Filled in by Kinds::plan: the kind, its version and the record's meaning. The same fingerprint
    // makes the same bytes, which is what lets a rebuild skip the file. A reader whose file also
    // depends on something outside its record (a scene's features file) puts that here, and plan
    // keeps it at the end.
    std::string fingerprint;
    std::function<std::string()> make;
};

using KindReader = std::function<std::vector<Asset>(const Record&)>;
// Makes assets from every record of some kinds at once (a contact sheet of a region's scenes). Each
// asset's fingerprint must say what it is made from; the records have been read by their own kinds
// already, so they are known to be good.
using SetReader = std::function<std::vector<Asset>(const std::vector<const Record*>&)>;

class Kinds {
public:
    // `version` goes into every fingerprint of the kind: bump it when the kind's drawing or synthesis
    // changes, so that every file of the kind is made again (and only those).
    void add(const std::string& kind, const std::string& version, KindReader reader);
    [[nodiscard]] bool has(const std::string& kind) const { return readers_.count(kind) != 0; }
    void add_set(const std::string& name, const std::string& version, std::vector<std::string> kinds,
                 SetReader reader);

    // Reads every record, then checks the set as a whole: no unknown kind, no path twice, no path that
    // escapes the output directory.
    [[nodiscard]] std::vector<Asset> plan(const std::vector<Record>& records) const;

private:
    struct Entry {
        std::string version;
        KindReader reader;
    };
    std::map<std::string, Entry> readers_;
    struct Set {
        std::string name;
        std::string version;
        std::vector<std::string> kinds;
        SetReader reader;
    };
    std::vector<Set> sets_;
};

// Every kind the studio knows today.
Kinds standard_kinds();
void add_sound_kinds(Kinds& kinds);
void add_picture_kinds(Kinds& kinds);

}  // namespace velmorra::studio
