/*
 * Checks that a digest survives being written and read back, that the first differing line is
 * found, and that damaged digest text is refused with a message naming the file and line. All
 * three tests start from the same short trace and work on strings in memory, so no game or file is
 * needed.
 */
#include <optional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "tools/golden/GoldenDigest.h"

namespace pa::golden {
namespace {

// Three lines, each ended by a newline, so Format makes six lines of it: the remark, the command,
// the trace line and three hashes.
const std::string Trace = "{\"frame\":0,\"type\":\"scene.load\"}\n{\"frame\":1,\"type\":\"sound.play\"}\n{\"frame\":2,\"type\":\"state\"}\n";

TEST(GoldenDigest, ReadsBackWhatItWrites) {
    const GoldenDigest d = DigestOf(Trace, "pocket-arena --scene duel");
    const GoldenDigest back = ParseDigest(Format(d), "duel-0.digest");
    EXPECT_EQ(back, d);
    // Equality of digests leaves the command out, so it needs a check of its own.
    EXPECT_EQ(back.command, "pocket-arena --scene duel");
    EXPECT_EQ(back.lines.size(), 3u);
}

TEST(GoldenDigest, FindsTheFirstLineThatDiffers) {
    const GoldenDigest golden = DigestOf(Trace, "");
    // `line` is 0-based, and std::nullopt stands for agreement.
    const struct {
        std::string now;
        std::optional<size_t> line;
    } cases[] = {
        {Trace, std::nullopt},
        {"{\"frame\":0,\"type\":\"scene.load\"}\n{\"frame\":1,\"type\":\"sound.stop\"}\n{\"frame\":2,\"type\":\"state\"}\n", 1},
        {"{\"frame\":0,\"type\":\"scene.load\"}\n", 1},                                  // stops early
        {Trace + "{\"frame\":3,\"type\":\"ad\"}\n", 3},                                  // goes on
        {"{\"frame\":0,\"type\":\"scene.load\"}\n{\"frame\":1,\"type\":\"sound.play\"}\n{\"frame\":2,\"type\":\"state\"}", 0},  // no final newline: only the whole tells
    };
    for (const auto& c : cases) EXPECT_EQ(FirstDifference(golden, DigestOf(c.now, "")), c.line) << c.now;
}

TEST(GoldenDigest, ADamagedFileIsAnErrorNamingItsLine) {
    const std::string good = Format(DigestOf(Trace, "x"));
    const std::pair<std::string, std::string> cases[] = {
        {good + "0123abcd\n", "golden.digest:7: the trace line counts 3 lines but 4 follow"},
        {good.substr(0, good.rfind("\n", good.size() - 2) + 1) + "xyz\n", "golden.digest:6: expected a line's digest"},
        {"run x\n", "golden.digest:1: no \"trace DIGEST LINES\" line"},
    };
    for (const auto& [text, message] : cases) {
        try {
            ParseDigest(text, "golden.digest");
            // Reached only when ParseDigest did not throw.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace pa::golden
