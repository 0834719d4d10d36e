#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/PlayServices.h"
#include "engine/core/World.h"

namespace pa::test {
namespace {

// A look-up in a world nobody set up must not install what it looks for: a service that
// appeared on first use would run its frame hooks wherever that use happened to put it.
TEST(PlayServices, ALookUpInABareWorldNamesTheMissingServiceAndInstallsNothing) {
    struct LookUp {
        const char* service;
        std::function<void(World&)> find;
        std::function<bool(const World&)> present;
    };
    const std::vector<LookUp> lookUps = {
        {"Input", [](World& w) { Input::Of(w); }, [](const World& w) { return w.Service<Input>(); }},
        {"Renderer", [](World& w) { Renderer::Of(w); }, [](const World& w) { return w.Service<Renderer>(); }},
        {"UISystem", [](World& w) { UISystem::Of(w); }, [](const World& w) { return w.Service<UISystem>(); }},
        {"RunReport", [](World& w) { RunReport::Of(w); }, [](const World& w) { return w.Service<RunReport>(); }},
        {"PhysicsWorld", [](World& w) { PhysicsWorld::Of(w); },
         [](const World& w) { return w.Service<PhysicsWorld>(); }},
        {"AdsService", [](World& w) { AdsService::Of(w); }, [](const World& w) { return w.Service<AdsService>(); }},
    };
    for (const LookUp& l : lookUps) {
        SCOPED_TRACE(l.service);
        World world(1);
        try {
            l.find(world);
            ADD_FAILURE() << "the look-up found a service nobody installed";
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("no ") + l.service + " service"), std::string::npos)
                << e.what();
        }
        EXPECT_FALSE(l.present(world));
        world.Frame(1.0f / 60);
        EXPECT_FALSE(l.present(world)) << "nor does a frame";
    }
}

TEST(PlayServices, EachServiceIsInstalledOnceAndFoundWhereItWasInstalled) {
    World world(1);
    const PlayServices services = InstallPlayServices(world);
    EXPECT_EQ(&Input::Of(world), &services.input);
    EXPECT_EQ(&UISystem::Of(world), &services.ui);
    EXPECT_EQ(&AdsService::Of(world), &services.ads);
    // A second one of a kind would run its hooks beside the first while only one is found.
    EXPECT_THROW(world.AddService(std::make_unique<Input>()), std::logic_error);
    EXPECT_THROW(InstallPlayServices(world), std::logic_error);
    EXPECT_EQ(&Input::Of(world), &services.input);
}

}  // namespace
}  // namespace pa::test
