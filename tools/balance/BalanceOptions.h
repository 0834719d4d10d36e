#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace pa::balance {

// A command line the tool cannot act on; main() prints it with the usage and exits with 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One --only choice: a scene, and one of its levels or all of them.
struct LevelFilter {
    std::string scene;
    std::optional<int> level;
};

struct BalanceOptions {
    int runs = 10;
    double seconds = 240;
    int jobs = 0;  // 0: half the cores
    std::string binary;
    std::string assets;
    std::string markdown;
    std::vector<LevelFilter> only;
    bool help = false;
};

const char* BalanceUsageText();

// Throws UsageError for an unknown option, a missing value or a value out of range.
BalanceOptions ParseBalanceOptions(const std::vector<std::string>& args);

}  // namespace pa::balance
