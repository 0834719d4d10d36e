#include "engine/app/RunTrace.h"

#include <fstream>
#include <memory>
#include <stdexcept>

#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/ui/UITraceWatcher.h"

namespace pa {

Trace* InstallRunTrace(World& world, const std::string& path) {
    if (path.empty()) return nullptr;
    auto file = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
    if (!*file) throw std::runtime_error("cannot write the trace \"" + path + "\"");
    Trace& trace = Trace::Install(world, std::move(file));
    UITraceWatcher::Install(world);
    return &trace;
}

}  // namespace pa
