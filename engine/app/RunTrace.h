#pragma once

#include <memory>
#include <ostream>
#include <string>

namespace pa {

// The file --trace writes to, opened afresh; none for an empty path. Throws std::runtime_error
// when it cannot be written.
std::unique_ptr<std::ostream> OpenTraceFile(const std::string& path);

}  // namespace pa
