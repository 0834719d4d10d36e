#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pa {

// The asset root and the one rule for content paths: an asset path is relative to the root,
// written with '/', and never leaves the root, neither by "..", nor by being absolute, nor
// through a symbolic link.
class AssetFolder {
public:
    // Throws ContentError when `root` is not a folder.
    explicit AssetFolder(const std::filesystem::path& root);

    // The canonical path of the root.
    const std::filesystem::path& root() const { return root_; }

    struct Lookup {
        std::filesystem::path file;  // canonical (or, for a file that arrives later, where it will be); empty when there is a problem
        std::string problem;         // why the path names no usable file
        explicit operator bool() const { return problem.empty(); }
    };
    // The file an asset path names ("templates/crate.json").
    Lookup Locate(std::string_view assetPath) const;

    // The asset path of an existing file inside the root; none for a file outside it.
    std::optional<std::string> AssetPathOf(const std::filesystem::path& file) const;

    // Why `assetPath` is not a well-formed asset path; empty when it is.
    static std::string SyntaxProblem(std::string_view assetPath);

private:
    bool Contains(const std::filesystem::path& canonical) const;

    std::filesystem::path root_;
};

}  // namespace pa
