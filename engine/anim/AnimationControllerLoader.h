#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimationController.h"

namespace pa {

// Reads animation controllers (docs/animation.md). Everything is checked on load: unknown keys,
// undeclared parameters or ones used as the wrong kind, unknown states, clips and animated
// properties, keys out of order, event operations that the named component type does not
// have. A failure is a ContentError naming `assetPath` and the JSON path.
class AnimationControllerLoader {
public:
    static std::shared_ptr<AnimationController> Load(const std::filesystem::path& file,
                                                     const std::string& assetPath);
    static std::shared_ptr<AnimationController> Parse(std::string_view text, const std::string& assetPath);
};

}  // namespace pa
