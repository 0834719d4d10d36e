#pragma once

#include <stdexcept>

namespace pa {

// The persistent store could not be opened, read or written. The message names the file and
// says what went wrong, so the runtime can print it as it is.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace pa
