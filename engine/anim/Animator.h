#pragma once

#include <map>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace pa {

class AnimationController;  // an asset: states, transitions on parameters, clips

// Drives an object's animation from named parameters: floats, bools and triggers. A trigger
// stays set until a transition consumes it.
class Animator : public Component {
public:
    AssetRef<AnimationController> controller;
    float speed = 1;

    void SetFloat(const std::string& name, float value);
    void SetBool(const std::string& name, bool value);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    float GetFloat(const std::string& name) const;
    bool GetBool(const std::string& name) const;
    bool IsTriggerSet(const std::string& name) const;
    // How many times a trigger was set since creation (tests and diagnostics).
    int TriggerCount(const std::string& name) const;

    static void Describe(TypeBuilder<Animator>& t);

    void OnUpdate() override;

private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, bool, std::less<>> triggers_;
    std::map<std::string, int, std::less<>> triggerCounts_;
};

}  // namespace pa
