/*
 * Connects the test component and the test asset to the engine. Describe gives the names by which
 * content files reach the probe's fields and operations, LoadNote turns a text file into an asset,
 * and the registrations make both available to a ContentLoader.
 */
#include "ContentProbe.h"

#include <fstream>
#include <iterator>

#include "engine/core/AssetLoaders.h"

namespace pa::test {

// Both counters only grow during a run, so tests compare them with a value taken earlier.
int ContentNote::loads = 0;
int ContentProbe::created = 0;

void ContentProbe::Describe(TypeBuilder<ContentProbe>& t) {
    // Keep speed and count first and in this order: an expected error message in ContentErrorsTest
    // contains "speed, count".
    t.Field("speed", &ContentProbe::speed);
    t.Field("count", &ContentProbe::count);
    t.Field("flag", &ContentProbe::flag);
    t.Field("label", &ContentProbe::label);
    t.Field("offset", &ContentProbe::offset);
    t.Field("tint", &ContentProbe::tint);
    t.Field("hits", &ContentProbe::hits);
    t.Field("target", &ContentProbe::target);
    t.Field("anchor", &ContentProbe::anchor);
    t.Field("partner", &ContentProbe::partner);
    t.Field("spawn", &ContentProbe::spawn);
    t.Field("note", &ContentProbe::note);
    t.Field("unloadable", &ContentProbe::unloadable);
    t.Field("weights", &ContentProbe::weights);
    t.Field("waypoints", &ContentProbe::waypoints);
    t.Field("fired", &ContentProbe::fired);
    t.Operation("Ping", &ContentProbe::Ping);
    t.Operation("Add", &ContentProbe::Add);
    t.Operation("Say", &ContentProbe::Say);
}

namespace {
std::shared_ptr<Asset> LoadNote(const std::filesystem::path& file, const std::string&) {
    std::ifstream in(file);
    auto note = std::make_shared<ContentNote>();
    note->text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    ++ContentNote::loads;
    return note;
}
}  // namespace

// The abstract probe is registered so that its name is known and its creation can be refused.
// UnloadableAsset gets no loader here, which scenes/no_loader.json depends on.
PA_REGISTER_COMPONENT(ContentProbe)
PA_REGISTER_COMPONENT(ContentAbstractProbe)
PA_REGISTER_ASSET_LOADER(ContentNote, "note", LoadNote)

}  // namespace pa::test
