// Proof that the sanitizer build really catches faults: each case plants one in a child
// process built with the same flags as everything else, and expects the report. Without it a
// build that silently lost its sanitizers would pass as clean. Only the sanitizer build has
// these tests; elsewhere the planted faults would be undefined behaviour and nothing more.
#ifdef PA_SANITIZED_BUILD

#include <climits>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pa::test {
namespace {

// volatile keeps the compiler from seeing the fault and folding it away.
[[gnu::noinline]] void OverflowTheHeap() {
    volatile int size = 8;
    int* block = new int[static_cast<size_t>(size)];
    block[size] = 1;  // one past the end
    delete[] block;
}

[[gnu::noinline]] void UseAfterFree() {
    int* block = new int[8];
    delete[] block;
    volatile int read = block[3];
    (void)read;
}

[[gnu::noinline]] void OverflowASignedInt() {
    volatile int big = INT_MAX;
    volatile int sum = big + 1;
    (void)sum;
}

void* volatile lastBlock = nullptr;

[[gnu::noinline]] void DropABlock() {
    lastBlock = std::malloc(4096);
    lastBlock = nullptr;
}

[[gnu::noinline]] void LeakAndExit() {
    // Several, so that a stale copy of one address left in a register or on the stack (which
    // the leak check counts as a reference) cannot hide them all.
    for (int i = 0; i < 16; ++i) DropABlock();
    std::exit(0);  // the leak check runs at exit
}

struct PlantedFault {
    const char* name;
    std::function<void()> plant;
    const char* report;  // a regular expression the sanitizer's report must match
};

TEST(PlantedFaultTest, TheSanitizerBuildReportsEachPlantedFault) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::vector<PlantedFault> faults = {
        {"heap overflow", OverflowTheHeap, "AddressSanitizer: heap-buffer-overflow"},
        {"use after free", UseAfterFree, "AddressSanitizer: heap-use-after-free"},
        {"signed overflow", OverflowASignedInt, "runtime error: signed integer overflow"},
        {"leak", LeakAndExit, "LeakSanitizer: detected memory leaks"},
    };
    for (const PlantedFault& f : faults) {
        SCOPED_TRACE(f.name);
        EXPECT_DEATH(f.plant(), f.report);
    }
}

}  // namespace
}  // namespace pa::test

#endif
