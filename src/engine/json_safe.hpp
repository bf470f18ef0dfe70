#pragma once
// The game's one door to JSON. Saved files, settings and web answers may be cut short, corrupted
// or hostile; parsing them answers nothing rather than throwing, and dumping never throws.
// (This is the one header that brings in nlohmann; keep it out of the others.)

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace velmorra::engine {

inline constexpr std::size_t kJsonSizeLimit = std::size_t{16} << 20;
// Far deeper than anything we write; deep enough nesting would otherwise exhaust the stack of
// whoever walks the value recursively.
inline constexpr std::size_t kJsonDepthLimit = 512;

// Nothing for undecodable or truncated JSON, text that is not valid UTF-8, numbers beyond a
// double's range, input over `limit` bytes or nested deeper than `depthLimit`.
[[nodiscard]] std::optional<nlohmann::json> parseJson(std::string_view bytes, std::size_t limit = kJsonSizeLimit,
                                                      std::size_t depthLimit = kJsonDepthLimit);
// As parseJson, and nothing as well when the value is not of the kind asked for.
[[nodiscard]] std::optional<nlohmann::json> parseJsonObject(std::string_view bytes,
                                                            std::size_t limit = kJsonSizeLimit);
[[nodiscard]] std::optional<nlohmann::json> parseJsonArray(std::string_view bytes,
                                                           std::size_t limit = kJsonSizeLimit);

// Compact text (or indented by `indent` spaces when >= 0). Invalid UTF-8 in strings is replaced
// by U+FFFD; never throws ("null" should even the allocator give up).
[[nodiscard]] std::string dumpJson(const nlohmann::json& value, int indent = -1);

}  // namespace velmorra::engine
