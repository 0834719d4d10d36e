#pragma once

#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

#include "engine/platform/LinkOpener.h"

namespace pa {

// Starts the desktop's opener (xdg-open) with the link as its one argument. No shell is
// involved, so nothing in the link is ever interpreted as a command. The opener runs on its
// own; finished ones are reaped at the start of a frame.
class DesktopLinkOpener : public LinkOpener {
public:
    static constexpr const char* DefaultProgram = "xdg-open";

    // `program` is looked up on the PATH unless it holds a slash.
    explicit DesktopLinkOpener(std::string program = DefaultProgram) : program_(std::move(program)) {}

    void Open(World& world, const std::string& url) override;
    void BeginFrame(World& world) override;

    // Openers started and not yet seen to finish.
    size_t runningCount() const { return running_.size(); }

private:
    std::string program_;
    std::vector<pid_t> running_;
};

}  // namespace pa
