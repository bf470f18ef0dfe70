#pragma once
// The studio's description files: line-based records, one asset (or a family of assets) each.
//
//   # a comment runs to the end of the line (a '#' inside a word is a sharp: f=C#5)
//   kind  word word key=value "quoted words" key="quoted value"
//         indented lines continue the record above, so long recipes can be laid out
//
// This file knows nothing about sounds or pictures: it turns text into records and gives the readers of
// each kind small helpers that report mistakes as "file:line: what is wrong".

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmorra::studio {

struct Where {
    std::string file;
    int line = 0;
    [[nodiscard]] std::string str() const;
};

// Everything wrong in a description; what() reads "file:line: message", like a compiler's.
class DescriptionError : public std::runtime_error {
public:
    DescriptionError(const Where& where, const std::string& message);
    [[nodiscard]] const Where& where() const { return where_; }
    [[nodiscard]] const std::string& message() const { return message_; }

private:
    Where where_;
    std::string message_;
};

struct Token {
    std::string text;  // with the quotes taken off
    int line = 0;
    bool quoted = false;
};

struct Record {
    std::string file;
    int line = 0;  // the line of the kind word
    std::string kind;
    std::vector<Token> args;

    [[nodiscard]] Where at() const { return {file, line}; }
    [[nodiscard]] Where at(const Token& t) const { return {file, t.line}; }
    // The record's meaning without its layout: kind and tokens, so re-indenting or commenting a line
    // does not count as a change.
    [[nodiscard]] std::string canonical() const;
};

std::vector<Record> parse_records(std::string_view text, const std::string& file);
std::vector<Record> read_records_file(const std::filesystem::path& path);
// Every "*.txt" directly inside dir, in name order, so the set reads the same on every machine.
std::vector<Record> read_records_dir(const std::filesystem::path& dir);

// Helpers for the readers of the kinds.
struct Option {
    std::string key;
    std::string value;
};
// "key=value" (the key a plain word) splits; anything else is not an option.
std::optional<Option> split_option(const Token& t);

double parse_number(const Record& r, const Token& t, std::string_view text, std::string_view what);
// A comma-separated list of numbers: "0.01,0.2,0.5,0.3".
std::vector<double> parse_numbers(const Record& r, const Token& t, std::string_view text, std::string_view what);
// A pitch: Hertz ("440") or a note name ("A4", "C#5", "Eb3").
double parse_pitch(const Record& r, const Token& t, std::string_view text, std::string_view what);
// "a" or "a:b": a value that glides from a to b.
std::pair<double, double> parse_glide(const Record& r, const Token& t, std::string_view text, std::string_view what,
                                      bool pitch);

// A picture's size, "130x260": both whole numbers above zero.
struct PixelSize {
    int width = 0;
    int height = 0;
};
PixelSize parse_size(const Record& r, const Token& t, std::string_view text);

// FNV-1a: small, stable across platforms, good enough to notice a changed description.
std::uint64_t fnv1a(std::string_view bytes, std::uint64_t seed = 0xcbf29ce484222325ULL);

}  // namespace velmorra::studio
