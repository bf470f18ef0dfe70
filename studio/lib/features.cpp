/*
 * Reads a scene's features from JSON into checked structs, and writes such a list back as one text
 * for fingerprinting. parse_features takes the items in order, fills the optional fields with
 * defaults and stops at the first bad item, naming it by its place in the list. The direction is
 * worked out from the position before an explicit one may replace it, so canonical has one to
 * write for each feature.
 */
#include "features.hpp"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace velmorra::studio {

namespace {

// The sides are tested before the bottom, so a centre at (100, 700) lies left, not down. The
// limits themselves are outside: x = 200 and y = 400 gives up.
Feature::Direction lies_towards(const Feature& f) {
    if (f.x < 200) return Feature::Direction::left;
    if (f.x > 824) return Feature::Direction::right;
    if (f.y > 600) return Feature::Direction::down;
    return Feature::Direction::up;
}

const char* direction_name(Feature::Direction d) {
    switch (d) {
        case Feature::Direction::left: return "left";
        case Feature::Direction::right: return "right";
        case Feature::Direction::down: return "down";
        case Feature::Direction::up: break;
    }
    return "up";
}

}  // namespace

std::vector<Feature> parse_features(std::string_view text) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(fmt::format("not JSON: {}", e.what()));
    }
    // The assignment takes its argument by value, so the inner list is copied out before the
    // object holding it is replaced.
    if (doc.is_object() && doc.contains("areas")) doc = doc["areas"];
    if (!doc.is_array()) throw std::runtime_error("not a list of features");
    std::vector<Feature> out;
    int number = 0;
    for (const auto& item : doc) {
        ++number;
        // This builds the exception and leaves the throw to the caller. It captures the count by
        // reference, and the count starts at 1, so the first item is reported as feature 1.
        auto bad = [&](const std::string& why) {
            return std::runtime_error(fmt::format("feature {}: {}", number, why));
        };
        if (!item.is_object()) throw bad("not an object");
        Feature f;
        // The item is const, and indexing a const object with a missing key is undefined in this
        // library, so contains has to come first here and below.
        if (!item.contains("name") || !item["name"].is_string()) throw bad("no name");
        f.name = item["name"].get<std::string>();
        auto number_of = [&](const char* key) {
            if (!item.contains(key)) throw bad(fmt::format("no {}", key));
            if (!item[key].is_number()) throw bad(fmt::format("{} is not a number", key));
            double v = item[key].get<double>();
            if (!std::isfinite(v)) throw bad(fmt::format("{} is not a number", key));
            return v;
        };
        f.x = number_of("x");
        f.y = number_of("y");
        f.width = number_of("width");
        f.height = number_of("height");
        if (f.width <= 0 || f.height <= 0) throw bad(fmt::format("'{}' has no size", f.name));
        std::string kind = item.value("kind", std::string("area"));
        if (kind == "exit")
            f.kind = Feature::Kind::exit;
        else if (kind == "picture")
            f.kind = Feature::Kind::picture;
        else if (kind != "area")
            throw bad(fmt::format("unknown kind '{}': area, exit or picture", kind));
        if (item.contains("on")) {
            if (!item["on"].is_string()) throw bad("on is the path of a picture");
            f.on = item["on"].get<std::string>();
        }
        if (item.contains("outline")) {
            const auto& points = item["outline"];
            if (!points.is_array() || points.size() < 3) throw bad("outline is a list of at least three points");
            for (const auto& p : points) {
                // The order of the tests matters: the shape and size are settled before p[0] and
                // p[1] are read, and their type before they are converted.
                if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number() ||
                    !std::isfinite(p[0].get<double>()) || !std::isfinite(p[1].get<double>()))
                    throw bad("a point of the outline is not [x, y]");
                f.outline.push_back({p[0].get<double>(), p[1].get<double>()});
            }
        }
        if (item.contains("shown")) {
            if (!item["shown"].is_boolean()) throw bad("shown is true or false");
            f.shown = item["shown"].get<bool>();
        }
        f.direction = lies_towards(f);
        if (item.contains("direction")) {
            // A direction that is not a string becomes empty text, which matches no name and so
            // ends in the error below.
            std::string d = item["direction"].is_string() ? item["direction"].get<std::string>() : "";
            if (d == "left")
                f.direction = Feature::Direction::left;
            else if (d == "right")
                f.direction = Feature::Direction::right;
            else if (d == "up")
                f.direction = Feature::Direction::up;
            else if (d == "down")
                f.direction = Feature::Direction::down;
            else
                throw bad(fmt::format("unknown direction '{}': left, right, up or down", d));
        }
        out.push_back(std::move(f));
    }
    return out;
}

// Features are written in list order, so reordering them changes the text even if each one stays
// the same.
std::string canonical(const std::vector<Feature>& features) {
    std::string out;
    for (const Feature& f : features) {
        // One control character parts the fields and another ends each feature, so neighbouring
        // values cannot run together: 12 and 3 stay distinct from 1 and 23. Changing a field, its
        // order or its format changes the text for unchanged features too.
        out += fmt::format("{}\x1f{}\x1f{}\x1f{}\x1f{}\x1f{}\x1f{}\x1f{}\x1f{}", f.name, f.x, f.y, f.width, f.height,
                           f.kind == Feature::Kind::exit      ? "exit"
                           : f.kind == Feature::Kind::picture ? "picture"
                                                              : "area",
                           direction_name(f.direction), f.shown, f.on);
        // A plain box says nothing more, so the pictures drawn before outlines keep their print.
        for (const auto& p : f.outline) out += fmt::format("\x1f{},{}", p.x, p.y);
        out += "\x1e";
    }
    return out;
}

}  // namespace velmorra::studio
