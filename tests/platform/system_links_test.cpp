// Which links the desktop hands to the system: web and mail addresses from anywhere, and the
// store's own scheme only for the links the game makes from its build settings.

#include <gtest/gtest.h>

#include <string>

#include "platform/system_sdl.hpp"

namespace velmorra::platform {
namespace {

TEST(SystemLinks, OutsideLinksAreWebOrMailAndStoreLinksMayUseTheStoresScheme) {
    struct Case {
        const char* url;
        bool outside;    // opened from anywhere
        bool steam;      // opened as a store link of a build whose store's scheme is "steam"
    };
    for (const Case& c : {
             Case{"https://example.com/page", true, true},
             Case{"HTTP://example.com", true, true},
             Case{"mailto:someone@example.com", true, true},
             Case{"steam://openurl/https://store.example.com/app/1", false, true},
             Case{"Steam://openurl/https://store.example.com/app/1", false, true},
             Case{"amzn://apps/android?p=com.x.y", false, false},
             Case{"steam:", false, false},
             Case{"steam://", false, false},
             Case{"steam://openurl/\nrm", false, false},
             Case{"file:///etc/passwd", false, false},
             Case{"javascript:alert(1)", false, false},
             Case{"https:", false, false},
             Case{"no scheme at all", false, false},
         }) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(isSafeUrl(c.url), c.outside);
        EXPECT_EQ(isSafeUrl(c.url) || isStoreUrl(c.url, "steam"), c.steam);
    }
    // A store scheme that would open what no store is stays refused; no scheme allows nothing more.
    for (const char* scheme : {"", "file", "FILE", "javascript", "data"})
        EXPECT_FALSE(isStoreUrl(std::string{scheme} + "://x", scheme)) << scheme;
}

}  // namespace
}  // namespace velmorra::platform
