#pragma once
// The checks on a language file that the build makes before the game may load it. A file is JSON
// written for a translator: the tables "texts", "items" and "hints", each key on a line of its own,
//
//   {
//     "texts": {
//       "ruinsGateClosed": "These large heavy doors won't open",
//       "tileLocked": "This tile is locked in place"
//     },
//     "items": {},
//     "hints": {}
//   }
//
// A broken line, a key given twice, a text that is not UTF-8 or a table the game does not know is an
// error at its line; a file whose keys are out of order is only reported when asked, so a translator
// who slips breaks no one's build.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace velmorra::texts {

struct Problem {
    int line = 0;        // from 1; 0 for the file as a whole
    std::string what;
};

struct LanguageFile {
    // Each table's keys, in the order of the file.
    std::map<std::string, std::vector<std::string>> keys;
    std::vector<Problem> errors;
    // Keys out of order: the line of each key that should come before the one above it.
    std::vector<Problem> unsorted;
};

LanguageFile readLanguageFile(std::string_view bytes);

// "file:line: what", as compilers say it.
std::string describe(const std::string& file, const Problem& problem);

}  // namespace velmorra::texts
