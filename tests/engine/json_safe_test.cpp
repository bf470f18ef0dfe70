// The JSON door: whatever bytes come in, the answer is a value or nothing, never an exception.

#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <ostream>
#include <string>
#include <vector>

#include "engine/json_safe.hpp"

namespace velmorra::engine {
namespace {

const std::string kSettings = R"({
  "version": 3,
  "language": "pt-BR",
  "music": 0.8,
  "effects": 1,
  "subtitles": true,
  "room": "seaside",
  "inventory": ["lamp", "key", "map"],
  "clues": {"harbour": [1, 4], "lighthouse": []},
  "name": "Ágata \u00e9 \ud83d\udc1a",
  "played": 123456789012,
  "last": null
})";

TEST(ParseJson, ReadsAGoodDocument) {
    auto value = parseJson(kSettings);
    ASSERT_TRUE(value);
    EXPECT_EQ((*value)["room"], "seaside");
    EXPECT_EQ((*value)["clues"]["harbour"][1], 4);
    // 123456789012 is past the 32-bit range, so a parser that narrowed integers would fail here.
    EXPECT_EQ((*value)["played"].get<std::int64_t>(), 123456789012);
    EXPECT_EQ((*value)["name"], "Ágata é \xF0\x9F\x90\x9A");
    EXPECT_TRUE(parseJsonObject(kSettings));
    EXPECT_FALSE(parseJsonArray(kSettings));
}

TEST(ParseJson, ScalarsAndArraysAreJson) {
    EXPECT_EQ(parseJson("3"), nlohmann::json(3));
    EXPECT_EQ(parseJson(" \"x\" "), nlohmann::json("x"));
    EXPECT_EQ(parseJson("\xEF\xBB\xBF{}"), nlohmann::json::object());  // a byte order mark is fine
    EXPECT_TRUE(parseJsonArray("[1, 2]"));
    EXPECT_FALSE(parseJsonObject("[1, 2]"));
}

TEST(ParseJson, NestingUpToTheLimitIsFine) {
    // Opens and closes exactly kJsonDepthLimit arrays, so the limit itself still passes; the one
    // extra pair in `deeper` is what tips it over.
    std::string deep = std::string(kJsonDepthLimit, '[') + std::string(kJsonDepthLimit, ']');
    EXPECT_TRUE(parseJson(deep));
    std::string deeper = "[" + deep + "]";
    EXPECT_FALSE(parseJson(deeper));
    // Brackets inside strings are not nesting.
    EXPECT_TRUE(parseJson("[\"" + std::string(10000, '[') + "\"]"));
    // The string opens with an escaped quote. A depth count that took that quote for the end of
    // the string would count the 10000 braces after it as nesting and refuse a good document.
    EXPECT_TRUE(parseJson("[\"\\\"" + std::string(10000, '{') + "\"]"));
}

TEST(ParseJson, LimitIsInclusive) {
    const std::string doc = "[1,2,3]";
    // The second argument is the largest size accepted, in bytes: the 7 bytes of "[1,2,3]" pass
    // with 7 and fail with 6.
    EXPECT_TRUE(parseJson(doc, doc.size()));
    EXPECT_FALSE(parseJson(doc, doc.size() - 1));
    // Both helpers take the same limit, so two good bytes are refused when only one is allowed.
    EXPECT_FALSE(parseJsonObject("{}", 1));
    EXPECT_FALSE(parseJsonArray("[]", 1));
}

// `what` is the label that names the test and `bytes` is the input. The input is a std::string
// because some cases carry NUL bytes, which would cut a C string short.
struct BadInput {
    const char* what;
    std::string bytes;
};

// GoogleTest finds this by argument lookup and prints the label in place of the bytes, which can
// be unprintable or as long as the size limit.
void PrintTo(const BadInput& input, std::ostream* out) { *out << input.what; }

class BadJson : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadJson, AnswersNothing) {
    const std::string& bytes = GetParam().bytes;
    EXPECT_EQ(parseJson(bytes), std::nullopt);
    EXPECT_EQ(parseJsonObject(bytes), std::nullopt);
    EXPECT_EQ(parseJsonArray(bytes), std::nullopt);
}

// Cases with a NUL byte pass their length by hand, as the constructor would otherwise stop at the
// NUL: "{}", the NUL and "garbage" make 2 + 1 + 7 = 10. The numbers 1e400 and 400 nines are good
// grammar but overflow a double, whose largest value is near 1.8e308. The last case would be an
// empty array if it weren't two bytes longer than kJsonSizeLimit.
std::vector<BadInput> badInputs() {
    return {
        {"empty", ""},
        {"blank", " \n\t "},
        {"open brace", "{"},
        {"nul word", "nul"},
        {"nul byte", std::string("{\"a\":1}\0", 8)},
        {"text after a nul byte", std::string("{}\0garbage", 10)},
        {"nul byte in a string", std::string("[\"a\0b\"]", 7)},
        {"truncated", kSettings.substr(0, kSettings.size() / 2)},
        {"truncated at the last byte", kSettings.substr(0, kSettings.size() - 1)},
        {"trailing text", "{} {}"},
        {"trailing comma", "[1, 2,]"},
        {"comment", "// note\n{}"},
        {"single quotes", "{'a': 1}"},
        {"bare word", "seaside"},
        {"deep nesting", std::string(100000, '[')},
        {"deep but closed", std::string(100000, '[') + std::string(100000, ']')},
        {"deep objects", [] {
             // Builds 5000 objects, each the value of the one before, around a single 1 and closes
             // them all, so depth is the only thing wrong with it.
             std::string s;
             for (int i = 0; i < 5000; ++i) s += "{\"a\":";
             return s + "1" + std::string(5000, '}');
         }()},
        {"invalid utf-8 byte", "[\"caf\xE9\"]"},
        {"overlong encoding", "[\"\xC0\xAF\"]"},
        {"encoded surrogate", "[\"\xED\xA0\x80\"]"},
        {"cut-off sequence", "[\"\xE2\x82\"]"},
        {"lone surrogate escape", "[\"\\ud800\"]"},
        {"bad escape", "[\"\\q\"]"},
        {"control character", "[\"a\nb\"]"},
        {"huge number", "1e400"},
        {"huge negative number", "[-1e99999]"},
        {"huge integer", "[" + std::string(400, '9') + "]"},
        {"NaN", "[NaN]"},
        {"infinity", "[Infinity]"},
        {"leading zero", "[01]"},
        {"over the limit", "[" + std::string(kJsonSizeLimit, ' ') + "]"},
    };
}

INSTANTIATE_TEST_SUITE_P(Inputs, BadJson, ::testing::ValuesIn(badInputs()),
                         [](const auto& param) {
                             std::string name;
                             // Test names may not hold spaces or dashes, so "invalid utf-8 byte"
                             // becomes invalid_utf_8_byte; labels must still differ after this, as
                             // names have to be unique. The cast is needed because isalnum is
                             // undefined for negative char values.
                             for (char c : std::string{param.param.what}) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// A good document and which helper should accept it. Both flags are false for scalars, including a
// string that merely contains "{}"; for nested values the outermost kind decides.
struct WrongKind {
    std::string bytes;
    bool isObject;
    bool isArray;
};

void PrintTo(const WrongKind& c, std::ostream* out) { *out << c.bytes; }

class JsonKind : public ::testing::TestWithParam<WrongKind> {};

TEST_P(JsonKind, HelpersAnswerOnlyTheirKind) {
    const auto& c = GetParam();
    // Checked first because a document that didn't parse at all would also make both helpers
    // answer nothing, and the scalar rows would then pass for the wrong reason.
    ASSERT_TRUE(parseJson(c.bytes)) << c.bytes;
    EXPECT_EQ(parseJsonObject(c.bytes).has_value(), c.isObject) << c.bytes;
    EXPECT_EQ(parseJsonArray(c.bytes).has_value(), c.isArray) << c.bytes;
}

INSTANTIATE_TEST_SUITE_P(Kinds, JsonKind,
                         ::testing::Values(WrongKind{"{}", true, false}, WrongKind{"[]", false, true},
                                           WrongKind{"null", false, false}, WrongKind{"\"{}\"", false, false},
                                           WrongKind{"42", false, false}, WrongKind{"true", false, false},
                                           WrongKind{"[{}]", false, true}, WrongKind{"{\"a\":[]}", true, false}));

TEST(DumpJson, ReplacesInvalidUtf8InsteadOfThrowing) {
    // \xE9 alone is not UTF-8, and the library's default dump throws on it. Here it has to come
    // out as EF BF BD, the replacement character U+FFFD, with the rest of the text kept.
    nlohmann::json value = {{"name", std::string("caf\xE9")}, {"ok", "fine"}};
    std::string text;
    ASSERT_NO_THROW(text = dumpJson(value));
    EXPECT_EQ(text, "{\"name\":\"caf\xEF\xBF\xBD\",\"ok\":\"fine\"}");
    // What was dumped reads back.
    EXPECT_TRUE(parseJsonObject(text));
}

TEST(DumpJson, RoundTripsAndIndents) {
    auto value = parseJson(kSettings);
    ASSERT_TRUE(value);
    // Compares parsed values, not text, since spacing and key order need not survive a dump.
    EXPECT_EQ(parseJson(dumpJson(*value)), value);
    EXPECT_EQ(parseJson(dumpJson(*value, 2)), value);
    EXPECT_EQ(dumpJson(nlohmann::json::array({1, 2})), "[1,2]");
    EXPECT_EQ(dumpJson(nlohmann::json::array({1}), 1), "[\n 1\n]");
}

// Whatever a damaged file holds, reading it answers and nothing throws; what reads back dumps.
TEST(ParseJson, SurvivesRandomDamage) {
    // A fixed seed replays the same damage on each run of a build, so the round number in a
    // failure message is enough to find the document again.
    std::mt19937 random{20240611};
    // Bytes likely to matter to a parser: structure, number parts, letters that begin literals and
    // escapes, and stray pieces of UTF-8 sequences.
    const std::string interesting = "{}[]\":,\\0123456789.eE+-tfnu \x80\xC3\xBF\xED\xF0\xFF";
    int parsed = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string doc = kSettings;
        const int damage = 1 + static_cast<int>(random() % 4);
        // An earlier cut at 0 can leave nothing, and `random() % doc.size()` would then divide by
        // zero, hence the check before each further damage.
        for (int d = 0; d < damage && !doc.empty(); ++d) {
            std::size_t at = random() % doc.size();
            switch (random() % 5) {
                case 0: doc[at] = static_cast<char>(doc[at] ^ (1 << (random() % 8))); break;  // a bit flips
                case 1: doc.resize(at); break;                                                 // cut short
                case 2: doc.insert(at, 1, interesting[random() % interesting.size()]); break;  // a byte creeps in
                case 3: doc.erase(at, 1 + random() % 8); break;                                // bytes drop out
                case 4: doc.insert(at, std::string(1 + random() % 600, "[{"[random() % 2])); break;  // nesting
            }
        }
        std::optional<nlohmann::json> value;
        ASSERT_NO_THROW(value = parseJson(doc)) << "round " << round;
        ASSERT_NO_THROW((void)parseJsonObject(doc));
        // Only documents that survived are dumped; the dump must parse back to an equal value.
        if (value) {
            ++parsed;
            std::string text;
            ASSERT_NO_THROW(text = dumpJson(*value));
            EXPECT_EQ(parseJson(text), value) << "round " << round;
        }
    }
    // Some damage leaves a valid document (a digit flipped, say): both ways were walked.
    EXPECT_GT(parsed, 0);
    EXPECT_LT(parsed, 20000);
}

}  // namespace
}  // namespace velmorra::engine
