#include <algorithm>
#include <csignal>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/store/IntStore.h"
#include "StoreFileChecks.h"
#include "StoreTempDir.h"

namespace pa::test {
namespace {

namespace fs = std::filesystem;

// The stream of saves a child writes: save n puts n under one of a few keys, in turn, so that
// every key's value only grows and the last save of each key can be told from the others.
constexpr int Slots = 7;
std::string SlotKey(int n) { return "slot-" + std::to_string(n % Slots); }

// Runs in the child: carries on the stream from what the store holds and reports each save on
// `done` once SetInt has returned. It never stops by itself; the parent kills it.
[[noreturn]] void WriteProgressForever(const fs::path& dir, int done) {
    try {
        Log quiet;
        quiet.SetSink(nullptr);
        auto store = IntStore::Open(dir, quiet);
        int n = 0;
        for (int s = 0; s < Slots; ++s) n = std::max(n, store->GetInt("slot-" + std::to_string(s), 0));
        while (true) {
            ++n;
            store->SetInt(SlotKey(n), n);
            if (write(done, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(3);
        }
    } catch (...) {
        _exit(2);
    }
}

// A process killed at a random point of a stream of saves, again and again on the same store:
// each kill lands in the middle of some write. After every kill, each save the child reported
// as done must be there, at most the one write in flight may have gone in besides, and the
// file must open as it is, without being set aside.
TEST(IntStoreCrashTest, EverySaveReportedDoneSurvivesSigkillMidStream) {
    StoreTempDir dir;
    std::mt19937 random(20240611);  // fixed, so that a failure replays the same kill points
    std::map<std::string, int> confirmed;  // the last save of each key that the child reported
    int lastConfirmed = 0;
    constexpr int Rounds = 20;
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(pipeEnds[0]);
            WriteProgressForever(dir.path(), pipeEnds[1]);
        }
        close(pipeEnds[1]);

        // Let it get some saves done, then kill it at once, wherever it is.
        const int before = std::uniform_int_distribution<int>(1, 40)(random);
        const int pause = std::uniform_int_distribution<int>(0, 3000)(random);
        int n = 0;
        for (int seen = 0; seen < before && read(pipeEnds[0], &n, sizeof n) == sizeof n; ++seen) {
            confirmed[SlotKey(n)] = n;
            lastConfirmed = n;
        }
        usleep(static_cast<useconds_t>(pause));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself (exit " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1) << ")";
        // Saves reported between the last read and the kill count as done too.
        while (read(pipeEnds[0], &n, sizeof n) == sizeof n) {
            confirmed[SlotKey(n)] = n;
            lastConfirmed = n;
        }
        close(pipeEnds[0]);

        const fs::path file = dir.path() / IntStore::FileName;
        Log log;
        LogCapture capture(log);
        auto store = IntStore::Open(dir.path(), log);
        EXPECT_TRUE(capture.lines().empty()) << capture.lines().front();
        EXPECT_EQ(SetAsideStore(dir.path()), "");
        EXPECT_EQ(IntegrityCheck(file), "ok");

        int ahead = 0;  // keys holding a save that was never reported: only the one in flight
        for (int s = 0; s < Slots; ++s) {
            const std::string key = "slot-" + std::to_string(s);
            const int stored = store->GetInt(key, 0);
            const int expected = confirmed.count(key) ? confirmed[key] : 0;
            EXPECT_GE(stored, expected) << key << ": a save reported as done is lost";
            if (stored > expected) {
                ++ahead;
                EXPECT_EQ(stored, lastConfirmed + 1) << key << " holds a value never written";
                confirmed[key] = stored;  // the next child carries on from it
                lastConfirmed = stored;
            }
        }
        EXPECT_LE(ahead, 1);
        if (testing::Test::HasFailure()) break;
    }
    EXPECT_GT(lastConfirmed, Rounds) << "the children saved almost nothing";
}

}  // namespace
}  // namespace pa::test
