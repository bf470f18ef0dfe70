#pragma once
// Making the planned assets in an output directory: only what changed, each file whole or not at all.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "catalogue.hpp"

namespace velmorra::studio {

// Bumped when the studio's output changes for every kind at once (the manifest's format, say).
inline constexpr const char* kStudioVersion = "velmorra-studio 5";
inline constexpr const char* kManifestName = ".studio-manifest";

struct RunOptions {
    std::filesystem::path out;
    std::string only;  // a glob over the path or the asset's name; empty for everything
    unsigned jobs = 1;
    std::ostream* log = nullptr;  // one line per file made, and a summary
};

struct RunReport {
    int selected = 0;
    int written = 0;
    int unchanged = 0;
    int removed = 0;  // files of an earlier run that no description makes any more
    std::vector<std::string> failures;  // "file:line: path: what went wrong"
};

bool matches_only(const std::string& pattern, const Asset& asset);

// Writes the selected assets whose fingerprint (with the studio's version) differs from the manifest
// left by the last run, or whose file has gone. A file is written under a temporary name and renamed,
// so a reader never sees half of one. Failures are collected, not thrown: the manifest still records
// what was made, and the caller reports the failures.
RunReport run(const std::vector<Asset>& assets, const RunOptions& options);

// The whole studio: reads every description in data_dir, checks them all, then makes what changed.
// A wrong description throws DescriptionError before any file is written.
RunReport make_assets(const std::filesystem::path& data_dir, const RunOptions& options);

// Writes bytes to path through a temporary file in the same directory and a rename.
void write_atomically(const std::filesystem::path& path, const std::string& bytes);

}  // namespace velmorra::studio
