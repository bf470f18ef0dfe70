/*
 * Turns description text into records and checks the values inside them. read_records_dir gathers
 * the files and gives each to read_records_file, which passes the whole text to parse_records;
 * there tokenize_line cuts each line into tokens. The parse helpers take a finished record and a
 * token beside the text to read, because that text may be just part of the token, such as an
 * option's value, while the token knows the line to report. A mistake leaves as a thrown
 * DescriptionError, so no partial list is returned.
 */
#include "description.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

namespace velmorra::studio {

std::string Where::str() const { return fmt::format("{}:{}", file, line); }

DescriptionError::DescriptionError(const Where& where, const std::string& message)
    : std::runtime_error(fmt::format("{}: {}", where.str(), message)), where_(where), message_(message) {}

std::string Record::canonical() const {
    // The unit separator cannot be typed into a description, so the joined text is unambiguous.
    std::string out = kind;
    for (const Token& t : args) {
        out += '\x1f';
        // A bare token cannot begin with a quote mark, so this prefix keeps a quoted word distinct
        // from the same word unquoted.
        if (t.quoted) out += '"';
        out += t.text;
    }
    return out;
}

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Splits one line into tokens. A token is a run of non-blank characters in which double quotes may
// enclose blanks; a '#' that begins a token starts a comment (inside one it is a sharp: f=C#5).
void tokenize_line(std::string_view line, int number, const std::string& file, std::vector<Token>& out) {
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && is_space(line[i])) ++i;
        // A '#' is tested for only here, between tokens, which is why the sharp in f=C#5 survives.
        if (i >= line.size() || line[i] == '#') return;
        Token tok;
        tok.line = number;
        while (i < line.size() && !is_space(line[i])) {
            // Quotes may open in mid-token, and the token runs on after they close: key="a b"c
            // becomes key=a bc. An empty pair still yields a token, with empty text.
            if (line[i] == '"') {
                tok.quoted = true;
                ++i;
                bool closed = false;
                while (i < line.size()) {
                    char c = line[i++];
                    if (c == '"') {
                        closed = true;
                        break;
                    }
                    // Inside quotes a backslash makes the next character literal, so \" does not
                    // close them.
                    if (c == '\\' && i < line.size()) c = line[i++];
                    tok.text += c;
                }
                if (!closed) throw DescriptionError({file, number}, "unterminated quote");
            } else {
                tok.text += line[i++];
            }
        }
        out.push_back(std::move(tok));
    }
}

}  // namespace

std::vector<Record> parse_records(std::string_view text, const std::string& file) {
    std::vector<Record> records;
    int number = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        ++number;
        std::vector<Token> tokens;
        tokenize_line(line, number, file, tokens);
        // Blank and comment-only lines drop out before the indent test, so an indented comment may
        // stand above the first record, and line.front() has a character to read.
        if (!tokens.empty()) {
            if (is_space(line.front())) {
                if (records.empty()) throw DescriptionError({file, number}, "indented line continues no record");
                auto& args = records.back().args;
                // The added tokens keep their own line numbers, so a mistake in a continuation is
                // reported where it stands, not at the kind word.
                args.insert(args.end(), tokens.begin(), tokens.end());
            } else {
                Record r;
                r.file = file;
                r.line = number;
                r.kind = tokens.front().text;
                if (tokens.front().quoted) throw DescriptionError({file, number}, "a record starts with its kind");
                r.args.assign(tokens.begin() + 1, tokens.end());
                records.push_back(std::move(r));
            }
        }
        if (end == text.size()) break;
        pos = end + 1;
    }
    return records;
}

std::vector<Record> read_records_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DescriptionError({path.string(), 0}, "cannot read the file");
    std::ostringstream text;
    text << in.rdbuf();
    return parse_records(text.str(), path.string());
}

std::vector<Record> read_records_dir(const std::filesystem::path& dir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec))
        throw DescriptionError({dir.string(), 0}, "not a directory of descriptions");
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
    // The directory iterator promises no order; this sort fixes the order of records across files.
    std::sort(files.begin(), files.end());
    std::vector<Record> all;
    for (const auto& f : files) {
        auto records = read_records_file(f);
        all.insert(all.end(), std::make_move_iterator(records.begin()), std::make_move_iterator(records.end()));
    }
    return all;
}

std::optional<Option> split_option(const Token& t) {
    auto eq = t.text.find('=');
    // The first '=' splits, so the value may hold more of them or be empty: a=b=c gives a and b=c.
    if (eq == std::string::npos || eq == 0) return std::nullopt;
    std::string key = t.text.substr(0, eq);
    bool word = std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
    if (!word) return std::nullopt;
    return Option{std::move(key), t.text.substr(eq + 1)};
}

double parse_number(const Record& r, const Token& t, std::string_view text, std::string_view what) {
    double value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (!text.empty() && *first == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, last, value);
    // from_chars stops quietly at the first character it cannot use, so ptr must reach the end:
    // 12px fails. It also reads inf and nan, which isfinite turns away.
    if (text.empty() || ec != std::errc() || ptr != last || !std::isfinite(value))
        throw DescriptionError(r.at(t), fmt::format("bad number '{}' for {}", text, what));
    return value;
}

std::vector<double> parse_numbers(const Record& r, const Token& t, std::string_view text, std::string_view what) {
    std::vector<double> out;
    std::size_t pos = 0;
    while (true) {
        std::size_t comma = text.find(',', pos);
        // For 0.01,0.2 the comma is at 4, so the first part is 4 long and the next starts at 5. An
        // empty part, as after a trailing comma, fails in parse_number, so a returned list has at
        // least one number.
        std::size_t count = comma == std::string_view::npos ? std::string_view::npos : comma - pos;
        std::string_view part = text.substr(pos, count);
        out.push_back(parse_number(r, t, part, what));
        if (comma == std::string_view::npos) break;
        pos = comma + 1;
    }
    return out;
}

double parse_pitch(const Record& r, const Token& t, std::string_view text, std::string_view what) {
    // Counted in semitones above C, because octave numbers change at C and not at A.
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    // Lower-case letters enter the note branch just to be refused there, so a4 is reported as a
    // bad note rather than a bad number.
    const bool letter = !text.empty() && ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
    if (letter) {
        if (text[0] < 'A' || text[0] > 'G')
            throw DescriptionError(r.at(t), fmt::format("bad note '{}' for {}", text, what));
        int semis = kSemitone[text[0] - 'A'];
        std::size_t i = 1;
        if (i < text.size() && (text[i] == '#' || text[i] == 'b')) semis += text[i++] == '#' ? 1 : -1;
        int octave = 0;
        auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + text.size(), octave);
        if (i == text.size() || ec != std::errc() || ptr != text.data() + text.size() || octave < 0 || octave > 9)
            throw DescriptionError(r.at(t), fmt::format("bad note '{}' for {}", text, what));
        // MIDI numbering puts A4 at (4 + 1) * 12 + 9 = 69. C#5 gives 6 * 12 + 1 = 73, four
        // semitones higher, so about 554.4 Hz. A flat may cross the octave: Cb4 gives 59, the same
        // as B3.
        int midi = (octave + 1) * 12 + semis;
        return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    }
    double hz = parse_number(r, t, text, what);
    if (hz <= 0) throw DescriptionError(r.at(t), fmt::format("{} must be above zero, not '{}'", what, text));
    return hz;
}

std::pair<double, double> parse_glide(const Record& r, const Token& t, std::string_view text, std::string_view what,
                                      bool pitch) {
    auto colon = text.find(':');
    auto one = [&](std::string_view part) {
        return pitch ? parse_pitch(r, t, part, what) : parse_number(r, t, part, what);
    };
    if (colon == std::string_view::npos) {
        double v = one(text);
        return {v, v};
    }
    // The first colon splits; a second one stays in the right-hand part and fails there.
    return {one(text.substr(0, colon)), one(text.substr(colon + 1))};
}

PixelSize parse_size(const Record& r, const Token& t, std::string_view text) {
    auto x = text.find('x');
    auto whole = [&](std::string_view part) {
        int v = 0;
        // A number too large for int sets ec, and 1x2x3 leaves 2x3 only partly read; both are
        // refused. A minus sign parses and is caught by the zero test below.
        auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
        if (part.empty() || ec != std::errc() || ptr != part.data() + part.size())
            throw DescriptionError(r.at(t), fmt::format("bad size '{}': width x height, like 130x260", text));
        return v;
    };
    if (x == std::string_view::npos)
        throw DescriptionError(r.at(t), fmt::format("bad size '{}': width x height, like 130x260", text));
    PixelSize size{whole(text.substr(0, x)), whole(text.substr(x + 1))};
    if (size.width <= 0 || size.height <= 0)
        throw DescriptionError(r.at(t), fmt::format("the size '{}' must be greater than zero", text));
    return size;
}

// Passing one result as the next seed continues the hash, so hashing a and then b equals hashing
// ab. Empty input returns the seed.
std::uint64_t fnv1a(std::string_view bytes, std::uint64_t seed) {
    std::uint64_t h = seed;
    // Reading bytes as unsigned keeps those above 127 from being sign-extended, which would make
    // the result depend on the platform's char.
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ULL;
    }
    return h;
}

}  // namespace velmorra::studio
