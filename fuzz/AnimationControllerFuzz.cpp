// Each input is parsed as an animation controller file. A ContentError is the expected outcome
// of bad input; anything else escaping, or a crash, is a finding.
#include <cstdint>
#include <string_view>

#include "engine/anim/AnimationControllerLoader.h"
#include "engine/core/FieldContext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        if (!pa::AnimationControllerLoader::Parse(std::string_view(reinterpret_cast<const char*>(data), size),
                                                  "animation/fuzz.controller.json"))
            __builtin_trap();
    } catch (const pa::ContentError&) {
    }
    return 0;
}
