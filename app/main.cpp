#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "engine/app/RunOptions.h"
#include "engine/app/Runtime.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    pa::RunOptions options;
    try {
        options = pa::ParseCommandLine(args);
    } catch (const pa::UsageError& e) {
        std::fprintf(stderr, "pocket-arena: %s\n", e.what());
        if (pa::BadCommandLineShowsUsage()) std::fprintf(stderr, "\n%s", pa::UsageText());
        return 2;
    }
    if (options.help) {
        std::fputs(pa::UsageText(), stdout);
        return 0;
    }
    try {
        return pa::RunGame(options, argv[0]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pocket-arena: error: %s\n", e.what());
        return 1;
    }
}
