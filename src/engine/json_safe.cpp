#include "engine/json_safe.hpp"

#include <exception>

namespace velmorra::engine {

namespace {

// The parser keeps its own stack, but whoever walks the value afterwards (dump, comparisons, the
// game's readers) recurses: measure the nesting before building anything. A NUL byte is never
// valid JSON, yet the parser takes one for the end of the text and would ignore what follows.
bool plausible(std::string_view bytes, std::size_t depthLimit) {
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : bytes) {
        if (c == '\0') return false;
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                if (++depth > depthLimit) return false;
                break;
            case ']':
            case '}':
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return true;
}

}  // namespace

std::optional<nlohmann::json> parseJson(std::string_view bytes, std::size_t limit, std::size_t depthLimit) {
    if (bytes.size() > limit) return std::nullopt;
    if (!plausible(bytes, depthLimit)) return std::nullopt;
    try {
        // Strict: no comments, no trailing text; the lexer refuses ill-formed UTF-8 and lone
        // surrogates in strings, and numbers that overflow a double.
        nlohmann::json value = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr,
                                                     /*allow_exceptions=*/false, /*ignore_comments=*/false);
        if (value.is_discarded()) return std::nullopt;
        return value;
    } catch (const std::exception&) {
        // Only running out of memory gets here.
        return std::nullopt;
    }
}

std::optional<nlohmann::json> parseJsonObject(std::string_view bytes, std::size_t limit) {
    auto value = parseJson(bytes, limit);
    if (!value || !value->is_object()) return std::nullopt;
    return value;
}

std::optional<nlohmann::json> parseJsonArray(std::string_view bytes, std::size_t limit) {
    auto value = parseJson(bytes, limit);
    if (!value || !value->is_array()) return std::nullopt;
    return value;
}

std::string dumpJson(const nlohmann::json& value, int indent) {
    try {
        return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (const std::exception&) {
        return "null";
    }
}

}  // namespace velmorra::engine
