/*
 * Runs DefaultDataDirectory through a table of argument pairs, which are passed in directly so
 * that the process's own environment plays no part.
 */
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/store/DataDirectory.h"
#include "engine/store/StoreError.h"

namespace pa::test {
namespace {

TEST(DataDirectoryTest, FollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;  // null: no folder can be found
    };
    // An empty or relative first value counts as unset: "relative/data" with /home/ann gives the
    // folder under /home/ann/.local/share. An absolute one is enough without a home.
    const std::vector<Case> cases = {
        {"/data", "/home/ann", "/data/pocket-arena"},
        {nullptr, "/home/ann", "/home/ann/.local/share/pocket-arena"},
        {"", "/home/ann", "/home/ann/.local/share/pocket-arena"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/pocket-arena"},
        {"/data", nullptr, "/data/pocket-arena"},
        {nullptr, nullptr, nullptr},
        {"", "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdg ? c.xdg : "(unset)") +
                     " HOME=" + (c.home ? c.home : "(unset)"));
        // The null check comes first because a path cannot be built from a null pointer.
        if (c.expected)
            EXPECT_EQ(DefaultDataDirectory(c.xdg, c.home), std::filesystem::path(c.expected));
        else
            EXPECT_THROW(DefaultDataDirectory(c.xdg, c.home), StoreError);
    }
}

}  // namespace
}  // namespace pa::test
