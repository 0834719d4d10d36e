#include <gtest/gtest.h>

#include "engine/audio/NullAudioBackend.h"

namespace pa::test {
namespace {

// A headless run that lasts hours must not keep every sound it ever started: the history is
// bounded, and what it keeps is the most recent part, in order.
TEST(NullAudioHistory, KeepsOnlyRecentRecordsInOrder) {
    NullAudioBackend null;
    const size_t started = NullAudioBackend::RecordLimit * 5 + 7;
    for (size_t i = 1; i <= started; ++i) {
        VoiceRequest request;
        request.id = i;
        request.sourceName = std::to_string(i);
        null.Start(request);
        null.Stop(i);  // no clip: already silent, so no stop record
    }
    const auto& records = null.records();
    ASSERT_GE(records.size(), NullAudioBackend::RecordLimit);
    EXPECT_LE(records.size(), 2 * NullAudioBackend::RecordLimit);
    EXPECT_EQ(records.back().sourceName, std::to_string(started));
    for (size_t i = 1; i < records.size(); ++i)
        ASSERT_EQ(std::stoul(records[i].sourceName), std::stoul(records[i - 1].sourceName) + 1);
}

}  // namespace
}  // namespace pa::test
