#include "engine/core/ReadFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pa {

namespace {

struct FileDescriptor {
    int fd;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

template <class Bytes>
std::string ReadInto(const std::filesystem::path& file, Bytes& out, std::uint64_t maxBytes) {
    out.clear();
    // Non-blocking, so that opening a pipe with no writer returns at once and is then refused
    // as not a regular file; regular files ignore the flag.
    FileDescriptor f{::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (f.fd < 0) return errno == ENOENT ? "not found" : std::strerror(errno);
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) return std::strerror(errno);
    if (S_ISDIR(st.st_mode)) return "a folder, not a file";
    if (!S_ISREG(st.st_mode)) return "not a regular file";
    const auto size = static_cast<std::uint64_t>(st.st_size);
    if (size > maxBytes) return "larger than " + std::to_string(maxBytes) + " bytes";
    out.resize(static_cast<size_t>(size));
    size_t done = 0;
    while (done < out.size()) {
        ssize_t n = ::read(f.fd, reinterpret_cast<char*>(out.data()) + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out.clear();
            return std::strerror(errno);
        }
        if (n == 0) break;  // the file shrank since it was measured: keep what it holds now
        done += static_cast<size_t>(n);
    }
    out.resize(done);
    return {};
}

}  // namespace

std::string ReadFile(const std::filesystem::path& file, std::string& out, std::uint64_t maxBytes) {
    return ReadInto(file, out, maxBytes);
}

std::string ReadFile(const std::filesystem::path& file, std::vector<std::uint8_t>& out,
                     std::uint64_t maxBytes) {
    return ReadInto(file, out, maxBytes);
}

}  // namespace pa
