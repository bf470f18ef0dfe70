/*
 * Feeds small language files, held as strings, to readLanguageFile and checks the keys, order
 * complaints and errors that come back. Every test starts from the one well-formed text in kGood,
 * either as it stands or with one piece replaced, so a result can be put down to that single edit.
 * Errors and misplaced keys are compared through describe, which fixes the wording and the line
 * number of a message as well as its presence.
 */
#include "language_file.hpp"

#include <gtest/gtest.h>

namespace {

using velmorra::texts::describe;
using velmorra::texts::readLanguageFile;

// Expected messages count lines in this text from 1: doorLocked is on 3, take on 4, items on 6,
// rope on 7 and hints on 9. Adding or moving a line shifts those numbers, and the cases below find
// their pieces by exact spacing and quotes.
const std::string kGood =
    "{\n"
    "  \"texts\": {\n"
    "    \"doorLocked\": \"The door is locked\",\n"
    "    \"take\": \"Taken: \\\"{item}\\\"\"\n"
    "  },\n"
    "  \"items\": {\n"
    "    \"rope\": \"Rope\"\n"
    "  },\n"
    "  \"hints\": {}\n"
    "}\n";

TEST(LanguageFile, ReadsEachTablesKeysInOrder) {
    auto file = readLanguageFile(kGood);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(file.errors.empty()) << describe("x", file.errors.front());
    EXPECT_TRUE(file.unsorted.empty());
    EXPECT_EQ(file.keys["texts"], (std::vector<std::string>{"doorLocked", "take"}));
    EXPECT_EQ(file.keys["items"], (std::vector<std::string>{"rope"}));
    EXPECT_TRUE(file.keys["hints"].empty());
}

TEST(LanguageFile, TextsInEveryScriptAreUtf8) {
    std::string arabic = kGood;
    // 18 is the byte length of the English text; the replacement may be longer.
    arabic.replace(arabic.find("The door is locked"), 18, "الباب مقفل");
    std::string japanese = kGood;
    // The search is case-sensitive, so it passes over the key "rope" and hits its text.
    japanese.replace(japanese.find("Rope"), 4, "ロープ 🪢");
    EXPECT_TRUE(readLanguageFile(arabic).errors.empty());
    EXPECT_TRUE(readLanguageFile(japanese).errors.empty());
}

TEST(LanguageFile, KeysOutOfOrderAreToldApartFromErrors) {
    std::string swapped = kGood;
    swapped.replace(swapped.find("doorLocked"), 10, "zebra");
    auto file = readLanguageFile(swapped);
    EXPECT_TRUE(file.errors.empty());
    ASSERT_EQ(file.unsorted.size(), 1u);
    EXPECT_EQ(describe("english.json", file.unsorted[0]), "english.json:4: \"take\" belongs before \"zebra\"");
}

struct Broken {
    const char* name;
    std::string from, to;   // kGood with the first `from` replaced by `to`
    std::string error;      // the first error, as the build shows it
};

class LanguageFileErrors : public ::testing::TestWithParam<Broken> {};

TEST_P(LanguageFileErrors, StopTheBuildAtTheirLine) {
    const Broken& b = GetParam();
    std::string text = kGood;
    auto at = text.find(b.from);
    // Without this stop, a piece no longer in kGood would make replace throw instead of naming the
    // piece.
    ASSERT_NE(at, std::string::npos) << b.from;
    text.replace(at, b.from.size(), b.to);
    auto file = readLanguageFile(text);
    ASSERT_FALSE(file.errors.empty());
    EXPECT_EQ(describe("german.json", file.errors.front()), b.error);
}

// Byte positions count from 1 within the line: in rope's line, four spaces, the quoted key, colon,
// space and opening quote take 13 bytes and R is the 14th, so the bad sequence starts at 15. The
// names become parts of test names, so they must be unique, with letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageFileErrors,
    ::testing::Values(
        Broken{"duplicate", "    \"take\"", "    \"doorLocked\"",
               "german.json:4: \"doorLocked\" a second time (first on line 3)"},
        Broken{"invalidUtf8", "Rope", "R\xc3\x28pe", "german.json:7: not UTF-8 at byte 15 of the line"},
        Broken{"overlongUtf8", "Rope", "R\xc0\xafpe", "german.json:7: not UTF-8 at byte 15 of the line"},
        Broken{"cutUtf8", "Rope\"", "Rop\xe3\x83\"", "german.json:7: not UTF-8 at byte 17 of the line"},
        Broken{"unquotedText", "\"Rope\"", "Rope", "german.json:7: expected \"key\": \"text\""},
        Broken{"numberText", "\"Rope\"", "12", "german.json:7: the text of \"rope\" is not in quotes"},
        Broken{"missingComma", "locked\",", "locked\"",
               "german.json:3: a comma after every key but a table's last"},
        Broken{"extraComma", "\\\"\"\n", "\\\"\",\n", "german.json:4: no comma after the last key of a table"},
        Broken{"twoOnALine", "locked\",", "locked\", \"x\": \"y\",", "german.json:3: expected \"key\": \"text\""},
        Broken{"unknownTable", "\"items\"", "\"things\"", "german.json:6: unknown table \"things\": texts, items or hints"},
        // The last key seems to lack its comma before the next table is seen as no key.
        Broken{"unclosedTable", "  },\n  \"items\"", "  \"items\"",
               "german.json:4: a comma after every key but a table's last"},
        Broken{"noHints", "  },\n  \"hints\": {}\n", "  }\n", "german.json: no table \"hints\""},
        Broken{"notAFile", "{\n  \"texts\"", "[\n  \"texts\"",
               "german.json:1: a language file begins with a line of its own: {"},
        Broken{"textAfterTheEnd", "{}\n}\n", "{}\n}\n\"x\"\n", "german.json:11: text after the file's closing }"}),
    [](const ::testing::TestParamInfo<Broken>& p) { return std::string{p.param.name}; });

}  // namespace
