/*
 * Words the process's soft file size limit as an error message ending, empty when unlimited or
 * when the query fails.
 */
#include "engine/app/FileSizeLimit.h"

#include <sys/resource.h>

namespace pa {

std::string FileSizeLimitNote() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return {};
    return "; files are limited to " + std::to_string(limit.rlim_cur) + " bytes here (ulimit -f)";
}

}  // namespace pa
