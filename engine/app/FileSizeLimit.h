#pragma once

#include <string>

namespace pa {

// Why a write may have failed beside a full disk: "; files are limited to N bytes here (ulimit
// -f)" when the process has a file size limit, else empty. For the end of an error message.
std::string FileSizeLimitNote();

}  // namespace pa
