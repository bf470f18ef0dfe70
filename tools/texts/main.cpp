// velmorra-texts-check: the build's check of the language files (see language_file.hpp). Fails on a
// broken file; with --strict also on keys out of order, and on a file whose keys differ from the
// first file's (the English one, which the others translate).

#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <sstream>

#include "language_file.hpp"

namespace {

// The keys of `a` that `b` lacks, in the order of `a` and joined for a message: a, b, c against b
// gives "a, c". An empty answer means nothing is lacking, so callers test for that; swapping the
// arguments finds the extra keys.
std::string setDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::set<std::string> others(b.begin(), b.end());
    std::string out;
    for (const auto& key : a) {
        if (others.contains(key)) continue;
        out += (out.empty() ? "" : ", ") + key;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Checks the game's language files"};
    std::vector<std::string> files;
    bool strict = false;
    cli.add_flag("--strict", strict, "Also fail on keys out of order and on keys that differ from the first file's");
    cli.add_option("FILES", files, "Language files; the first is the one the others translate")->required();
    // The macro returns from `main` itself on bad arguments or `--help`.
    CLI11_PARSE(cli, argc, argv);

    bool failed = false;
    std::map<std::string, std::vector<std::string>> reference;
    for (std::size_t n = 0; n < files.size(); ++n) {
        const std::string& name = files[n];
        // Binary mode keeps the bytes as they are on disk, which the byte positions in UTF-8
        // errors count on.
        std::ifstream in{name, std::ios::binary};
        if (!in) {
            std::cerr << name << ": cannot be read\n";
            failed = true;
            continue;
        }
        std::ostringstream bytes;
        bytes << in.rdbuf();
        // The temporary string lives until the call is over, and the result holds strings of its
        // own, no views into it.
        auto file = velmorra::texts::readLanguageFile(bytes.str());
        for (const auto& p : file.errors) std::cerr << velmorra::texts::describe(name, p) << '\n';
        failed = failed || !file.errors.empty();
        // A broken file is not compared, as its key lists may be incomplete and would give
        // misleading differences.
        if (!strict || !file.errors.empty()) continue;
        for (const auto& p : file.unsorted) std::cerr << velmorra::texts::describe(name, p) << '\n';
        failed = failed || !file.unsorted.empty();
        // If the first file is unreadable or broken, `reference` stays empty and the later files
        // are compared with nothing, but `failed` is already set by then.
        if (n == 0) {
            reference = file.keys;
            continue;
        }
        for (const auto& [table, keys] : reference) {
            if (auto missing = setDifference(keys, file.keys[table]); !missing.empty()) {
                std::cerr << name << ": \"" << table << "\" lacks " << missing << '\n';
                failed = true;
            }
            if (auto extra = setDifference(file.keys[table], keys); !extra.empty()) {
                std::cerr << name << ": \"" << table << "\" has keys " << files[0] << " does not: " << extra << '\n';
                failed = true;
            }
        }
    }
    return failed ? 1 : 0;
}
