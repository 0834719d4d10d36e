#pragma once

#include <algorithm>
#include <string>

namespace pa::test {

// A scene name as part of a parameterised test's name, which GoogleTest allows only letters,
// digits and underscores: "campaign-shore" becomes "campaign_shore".
inline std::string SceneParamName(std::string scene) {
    std::replace(scene.begin(), scene.end(), '-', '_');
    return scene;
}

}  // namespace pa::test
