#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "engine/app/FileSizeLimit.h"
#include "engine/app/RunOptions.h"
#include "engine/app/Runtime.h"
#include "engine/store/StoreError.h"

int main(int argc, char** argv) {
    // Past a file size limit (ulimit -f) a write fails with an error the store and the trace
    // report, instead of the signal ending the game without a word.
    std::signal(SIGXFSZ, SIG_IGN);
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
    if (options.version) {
        std::printf("pocket-arena %s\n", PA_VERSION);
        return 0;
    }
    try {
        return pa::RunGame(options, argv[0]);
    } catch (const pa::StoreError& e) {
        std::fprintf(stderr, "pocket-arena: error: %s%s\n", e.what(), pa::FileSizeLimitNote().c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pocket-arena: error: %s\n", e.what());
        return 1;
    }
}
