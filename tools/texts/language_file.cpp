/*
 * Splits a file into lines and walks them with a small state machine, borrowing the JSON parser
 * for single `"key": value` pairs only, which is what lets an error name its line. UTF-8 is
 * checked over the whole file first, and a bad byte or a missing opening brace ends the reading
 * early. After that most errors are collected and the walk goes on, so one run can report many.
 * Callers look at `errors` before relying on `keys`, which may be partly filled.
 */
#include "language_file.hpp"

#include <algorithm>
#include <array>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace velmorra::texts {

namespace {

constexpr std::array<std::string_view, 3> kTables{"texts", "items", "hints"};

// Where the bytes stop being UTF-8, or npos: overlong forms, surrogates and code points past
// U+10FFFF are refused too, as the game's text layout would refuse them.
std::size_t badUtf8(std::string_view s) {
    // `i` moves a whole sequence at a time, so the answer is the offset of the sequence's first
    // byte, even when a later byte is the wrong one.
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const int more = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xe ? 2 : (c >> 3) == 0x1e ? 3 : -1;
        // A lone continuation byte gives -1. A sequence cut off by the end of the line is refused
        // here, before the loop below could read past the view.
        if (more < 0 || i + static_cast<std::size_t>(more) >= s.size()) return i;
        // The mask keeps the lead byte's payload bits: for E2 82 AC, `more` is 2, the mask 0x0f,
        // and `cp` goes 0x2, 0x82, 0x20AC.
        char32_t cp = more == 0 ? c : c & (0x3fu >> more);
        for (int k = 1; k <= more; ++k) {
            const auto d = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((d >> 6) != 0x2) return i;
            cp = (cp << 6) | (d & 0x3fu);
        }
        // The least code point that needs each length: C0 80 decodes to 0, below 0x80, and is
        // refused as overlong.
        static constexpr std::array<char32_t, 4> kLeast{0, 0x80, 0x800, 0x10000};
        if (cp < kLeast[static_cast<std::size_t>(more)] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return i;
        i += static_cast<std::size_t>(more) + 1;
    }
    return std::string_view::npos;
}

// The carriage return goes from the end only, so files with CRLF line ends read the same as those
// with LF.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

// Takes the comma off the caller's view as well as reporting it, so that what is left can be
// compared with `}` or parsed as a pair.
bool endsWithComma(std::string_view& s) {
    if (s.empty() || s.back() != ',') return false;
    s.remove_suffix(1);
    s = trimmed(s);
    return true;
}

// `"key": value` read as JSON; nothing when the line is not one pair.
std::optional<std::pair<std::string, nlohmann::json>> pairOf(std::string_view line) {
    // The braces make the line an object of its own. Text that does not parse throws and is turned
    // into nothing here, so callers never see the exception.
    try {
        auto object = nlohmann::json::parse("{" + std::string{line} + "}");
        if (object.size() != 1) return std::nullopt;
        return std::pair{object.begin().key(), object.begin().value()};
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

}  // namespace

LanguageFile readLanguageFile(std::string_view bytes) {
    LanguageFile file;
    std::vector<std::string_view> lines;
    // `<=` lets a file ending in a newline yield one last empty line, which the loop below drops
    // again with any other blank ones.
    for (std::size_t start = 0; start <= bytes.size();) {
        auto end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    while (!lines.empty() && trimmed(lines.back()).empty()) lines.pop_back();
    auto error = [&](std::size_t index, std::string what) {
        file.errors.push_back({static_cast<int>(index) + 1, std::move(what)});
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (auto at = badUtf8(lines[i]); at != std::string_view::npos)
            error(i, fmt::format("not UTF-8 at byte {} of the line", at + 1));
    }
    if (!file.errors.empty()) return file;
    if (lines.empty() || trimmed(lines.front()) != "{") {
        file.errors.push_back({1, "a language file begins with a line of its own: {"});
        return file;
    }

    // What the line after an entry or a table must be, to know whether a comma belongs.
    auto closes = [&](std::size_t i) { return i < lines.size() && trimmed(lines[i]).starts_with("}"); };
    std::string table;             // the open table, or empty between tables
    std::map<std::string, int> firstLine;
    std::string previousKey;
    std::set<std::string> tablesSeen;
    bool ended = false;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::string_view line = trimmed(lines[i]);
        if (line.empty()) continue;
        if (ended) {
            error(i, "text after the file's closing }");
            break;
        }
        const bool comma = endsWithComma(line);
        // Looks one line ahead. A comma is wrong exactly when `comma == last`: present before a
        // closing brace, or absent before anything else.
        const bool last = closes(i + 1);
        if (table.empty()) {
            if (line == "}") {
                if (comma) error(i, "no comma after the file's closing }");
                ended = true;
                continue;
            }
            bool opens = line.ends_with("{");
            bool empty = line.ends_with("{}");
            std::string_view head = opens ? line.substr(0, line.size() - 1) : empty ? line.substr(0, line.size() - 2)
                                                                                     : line;
            // What stands before the brace is completed to a pair, `"items":` becoming `"items":
            // null`, so the parser checks the quotes and the colon.
            auto named = pairOf(std::string{trimmed(head)} + " null");
            std::string name = named ? named->first : "";
            if (!named || (!opens && !empty)) {
                error(i, "expected a table: \"texts\": {, \"items\": { or \"hints\": {");
                continue;
            }
            if (std::find(kTables.begin(), kTables.end(), name) == kTables.end()) {
                error(i, fmt::format("unknown table \"{}\": texts, items or hints", name));
            } else if (!tablesSeen.insert(name).second) {
                error(i, fmt::format("the table \"{}\" a second time", name));
            }
            // Makes the table's entry even if no key follows. An unknown or repeated table is
            // still entered, so its lines are checked as entries instead of each being taken for a
            // bad table.
            file.keys[name];
            if (empty) {
                if (comma == last) error(i, last ? "no comma after the last table" : "a comma after the table");
                continue;
            }
            if (comma) error(i, "no comma after a table's {");
            table = name;
            firstLine.clear();
            previousKey.clear();
            continue;
        }
        if (line == "}") {
            if (comma == last) error(i, last ? "no comma after the last table" : "a comma after the table");
            table.clear();
            continue;
        }
        auto entry = pairOf(line);
        if (!entry) {
            error(i, "expected \"key\": \"text\"");
            continue;
        }
        const auto& [key, value] = *entry;
        if (!value.is_string()) {
            error(i, fmt::format("the text of \"{}\" is not in quotes", key));
            continue;
        }
        if (key.empty()) error(i, "an empty key");
        if (comma == last) error(i, last ? "no comma after the last key of a table" : "a comma after every key but a table's last");
        // The first occurrence wins: a repeated key is neither stored again nor used for the order
        // check.
        if (auto [it, fresh] = firstLine.emplace(key, static_cast<int>(i) + 1); !fresh) {
            error(i, fmt::format("\"{}\" a second time (first on line {})", key, it->second));
            continue;
        }
        // Each key is compared by bytes with the one just before it, not with the greatest so far:
        // a, d, b, c reports only b.
        if (!previousKey.empty() && key < previousKey)
            file.unsorted.push_back({static_cast<int>(i) + 1, fmt::format("\"{}\" belongs before \"{}\"", key, previousKey)});
        previousKey = key;
        file.keys[table].push_back(key);
    }
    // `lines` cannot be empty here, since the check for the opening brace has already returned in
    // that case.
    if (!table.empty()) error(lines.size() - 1, fmt::format("the table \"{}\" is never closed", table));
    else if (!ended) error(lines.size() - 1, "the file's closing } is missing");
    // Unknown names never enter `tablesSeen`, so a misspelt table gives two errors: the unknown
    // one at its line, and the missing one for the file as a whole.
    for (auto name : kTables) {
        if (!tablesSeen.contains(std::string{name})) file.errors.push_back({0, fmt::format("no table \"{}\"", name)});
    }
    return file;
}

std::string describe(const std::string& file, const Problem& problem) {
    if (problem.line == 0) return fmt::format("{}: {}", file, problem.what);
    return fmt::format("{}:{}: {}", file, problem.line, problem.what);
}

}  // namespace velmorra::texts
