#pragma once

#include <string>

namespace pa {

class Trace;
class World;

// Installs the trace that --trace asks for (with its UI watcher), writing to `path`; none for an
// empty path. Throws std::runtime_error when the file cannot be written.
Trace* InstallRunTrace(World& world, const std::string& path);

}  // namespace pa
