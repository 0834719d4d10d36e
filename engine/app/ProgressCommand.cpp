/*
 * Copies saved progress from the store to a file or from a file into the store, and returns the
 * exit code. In both directions the checks come before the step that changes something: an export
 * tests its target before the store is opened and commits the file last, while an import reads and
 * parses the whole file before it opens the store. An export is taken first, and without one an
 * import is assumed, so the caller must have set one of the two.
 */
#include "engine/app/ProgressCommand.h"

#include <cstdio>
#include <string>

#include "engine/app/OutputPaths.h"
#include "engine/app/RunOptions.h"
#include "engine/core/Log.h"
#include "engine/core/Quote.h"
#include "engine/core/ReadFile.h"
#include "engine/core/ReplacingFile.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/IntStore.h"
#include "engine/store/ProgressFile.h"

namespace pa {

namespace fs = std::filesystem;

namespace {

// Returns the failing exit code, so a caller can report and leave in one statement.
int Refused(const std::string& what) {
    std::fprintf(stderr, "pocket-arena: error: %s\n", what.c_str());
    return 1;
}

std::string Values(size_t count) { return std::to_string(count) + (count == 1 ? " value" : " values"); }

}  // namespace

int ProgressCommand(const RunOptions& options, const fs::path& assetRoot) {
    const fs::path dataDir = options.dataDir.empty() ? DefaultDataDirectory() : fs::path(options.dataDir);
    Log log;
    log.SetSink(Log::Console(options.verbose ? LogLevel::Info : LogLevel::Warning));

    if (!options.exportProgress.empty()) {
        const fs::path target = options.exportProgress;
        // The target may not be the store, one of its side files or anything in the asset folder,
        // since the commit below would replace it.
        if (std::string problem = OverwriteProblem(target, KeptPaths(options, assetRoot, dataDir)); !problem.empty())
            return Refused("cannot write the progress to " + Quote(target.string(), 200) + ": it " + problem);
        auto store = IntStore::Open(dataDir, log);
        const std::string text = ProgressFile::Write(store->Values());
        ReplacingFile file(target, "progress file");
        file << text;
        std::string error;
        // The success line is printed only after the commit, which is where a failed write is
        // reported.
        if (!file.Commit(error)) return Refused(error);
        std::printf("pocket-arena: progress written to %s (%s)\n", Quote(target.string(), 200).c_str(),
                    Values(store->Values().size()).c_str());
        return 0;
    }

    const fs::path source = options.importProgress;
    std::string text;
    // The cap is one byte above MaxBytes, so a file just too long still gets through and is judged
    // by ProgressFile::Read.
    if (std::string why = ReadFile(source, text, ProgressFile::MaxBytes + 1); !why.empty())
        return Refused("cannot read the progress file " + Quote(source.string(), 200) + ": " + why);
    std::map<std::string, int> values;
    try {
        values = ProgressFile::Read(text);
    } catch (const ProgressFileError& e) {
        return Refused(Quote(source.string(), 200) + ": " + e.what());
    }
    // Opened only now, with the values fully parsed, so a refused file never touches the store.
    auto store = IntStore::Open(dataDir, log);
    store->ReplaceAll(values);
    std::printf("pocket-arena: progress imported from %s (%s)\n", Quote(source.string(), 200).c_str(),
                Values(values.size()).c_str());
    return 0;
}

}  // namespace pa
