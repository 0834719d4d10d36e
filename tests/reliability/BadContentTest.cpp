/*
 * Gives the content checker one broken asset folder after another and expects a single problem
 * from each, at the right file and JSON path and with the right wording. A table row holds the
 * faulty text, sometimes with a second file that it refers to, and what must be reported. The loop
 * writes the row over a working game file in a new temporary folder, runs the check there and
 * compares. A new row must therefore be valid in all but its one fault, or the count of problems
 * will not be 1.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/CheckContent.h"
#include "support/TempFolder.h"

namespace pa::test {
namespace {

// Broken content beyond the fixture table of the content tests: empty or missing required
// lists, asset fields naming files that are missing or broken (textures and clips among them),
// an empty file. Each asset folder has one fault, which must be the one problem reported, at its
// file and JSON path.
struct OneFault {
    // Shown by the trace when a row fails, so it should say what is wrong with the content.
    const char* name;
    // Relative to the asset folder. Naming game.json replaces the working game file written before
    // it.
    std::string file;
    std::string text;
    // Compared exactly. It is empty when the fault has no place inside the JSON, as with malformed
    // text, a file that is too large or a broken picture or sound.
    std::string jsonPath;
    // A part of the expected message, found anywhere in it, so the wording around it may change
    // without breaking the row.
    std::string gist;
    // Left empty it means `file`. This and the two fields after it have defaults, so that most
    // rows can end at the gist.
    std::string reportedFile = {};  // when the problem lies in another file than `file`
    std::string otherFile = {};     // written beside `file`, with `otherText`
    // May hold zero bytes; such a text has to be built with an explicit length.
    std::string otherText = {};
};

// Pastes the component in unescaped, so it must be a complete JSON object. Faults in it are then
// found under objects[0].components[0].
std::string OneComponent(const std::string& component) {
    return R"({"objects": [{"name": "A", "components": [)" + component + "]}]}";
}

// ManyLayers(2) gives {"layers": ["L0", "L1"]}. The names differ from each other, so that the
// number of layers is the one thing wrong with the list.
std::string ManyLayers(int count) {
    std::string list;
    // The comma goes before each name but the first, which leaves no trailing comma to make the
    // JSON malformed.
    for (int i = 0; i < count; ++i) list += (i ? ", \"L" : "\"L") + std::to_string(i) + "\"";
    return R"({"layers": [)" + list + "]}";
}

// A PNG whose header names a 4 x 4 picture and whose pixel data is torn: only decoding it finds
// the fault (the game decodes a picture when it first draws it).
std::string TornPng() {
    // The header is complete with its checksum, so a reader that stops there has nothing to object
    // to. The data chunk announces 4 bytes and holds "junk" in place of compressed pixels.
    const unsigned char bytes[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                   0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 4, 0, 0, 0, 4, 8, 6, 0, 0, 0,
                                   0xa9, 0xf1, 0x9e, 0x7e,  // the header's checksum
                                   0, 0, 0, 4, 'I', 'D', 'A', 'T', 'j', 'u', 'n', 'k', 0, 0, 0, 0};
    // The length is passed because the bytes contain zeros: built from the pointer alone, the
    // string would end after the 8 bytes of the signature.
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// Runs all rows in one test. Problems are matched on file, path and wording, and on length too,
// since some rows hold values of ten megabytes that a message must not repeat in full.
TEST(BadContentTest, EachFaultIsReportedOnceWithItsPlace) {
    // Left open on purpose: a row adds its last field and then }]}]} to close the component, the
    // components, the object, the objects and the document.
    const std::string probe = R"({"objects": [{"name": "A", "components": [{"type": "ContentProbe", )";
    // Two rows depend on details of their text. The scene over the limit is valid JSON followed by
    // 16 << 20 = 16777216 spaces, so its size is the only fault and the JSON before the spaces
    // takes it over the limit. The clip with the huge chunk passes its length of 46 because it
    // contains zeros, and keeps "data" as a literal of its own, since a hex escape directly before
    // it would take in the letters d and a as further digits.
    const std::vector<OneFault> faults = {
        // Values no author can mean.
        {"a negative box size", "scenes/box.json", OneComponent(R"({"type": "BoxCollider", "size": [1, -2, 1]})"),
         "objects[0].components[0].size[1]", "expected a value at least 0, got -2"},
        {"a negative radius", "scenes/ball.json", OneComponent(R"({"type": "SphereCollider", "radius": -0.5})"),
         "objects[0].components[0].radius", "at least 0"},
        {"a negative mass", "scenes/mass.json", OneComponent(R"({"type": "RigidBody", "mass": -1})"),
         "objects[0].components[0].mass", "at least 0"},
        {"a zero scale", "scenes/flat.json", R"({"objects": [{"name": "A", "scale": [1, 0, 1]}]})", "objects[0].scale[1]",
         "a scale cannot be 0"},
        {"a position out of any level", "scenes/far.json", R"({"objects": [{"name": "A", "position": [0, 1e38, 0]}]})",
         "objects[0].position[1]", "at most 100000"},
        {"a spawner that may keep fewer than none", "scenes/spawn.json", OneComponent(R"({"type": "Spawner", "maxSpawn": -5})"),
         "objects[0].components[0].maxSpawn", "at least 0"},
        {"a spawner with no delay", "scenes/flood.json", OneComponent(R"({"type": "Spawner", "spawnDelay": 0})"),
         "objects[0].components[0].spawnDelay", "expected a value above 0, got 0"},
        {"a negative durability", "scenes/frail.json", OneComponent(R"({"type": "DamageReceptor", "maxDurability": -10})"),
         "objects[0].components[0].maxDurability", "at least 0"},
        // Scene names, wherever content gives one.
        {"a scene changer aiming at no scene", "scenes/menu.json",
         OneComponent(R"({"type": "SceneChanger", "target": "main-mneu"})"), "objects[0].components[0].target",
         "no scene named \"main-mneu\""},
        {"a button moving to no scene", "scenes/buttons.json",
         R"({"objects": [{"name": "A", "components": [{"type": "SceneChanger"}, {"type": "Button", "onClick": [)"
         R"({"target": "@A", "component": "SceneChanger", "call": "MoveScene", "arg": "main-mneu"}]}]}]})",
         "objects[0].components[1].onClick[0].arg", "no scene named \"main-mneu\""},
        {"a scene name that is a path", "scenes/path.json",
         OneComponent(R"({"type": "SceneChanger", "target": "../scenes/start"})"), "objects[0].components[0].target",
         "names cannot hold '/'"},
        // The game file.
        {"a malformed game file", "game.json", "{", "", "malformed JSON"},
        {"a number for the start scene", "game.json", R"({"startScene": 3})", "startScene", "expected the name of a scene"},
        {"a start scene that does not exist", "game.json", R"({"startScene": "nowhere"})", "startScene",
         "no scene named \"nowhere\""},
        {"an unknown key in the game file", "game.json", R"({"startScene": "start", "speed": 2})", "speed", "unknown key"},
        {"a sound the build has not made", "scenes/hush.json", OneComponent(R"({"type": "AudioSource", "clip": "audio/unmade.wav"})"),
         "objects[0].components[0].clip", "the build makes the sounds"},
        {"an empty layer list", "layers.json", R"({"layers": []})", "layers", "expected a list of 1 to 32 layer names"},
        {"no layer list", "layers.json", R"({"ignore": []})", "layers", "expected a list of 1 to 32 layer names"},
        {"more layers than there are", "layers.json", ManyLayers(33), "layers", "expected a list of 1 to 32"},
        {"an ignored pair with an unknown layer", "layers.json", R"({"layers": ["Default"], "ignore": [["Default", "Water"]]})",
         "ignore[0][1]", "unknown layer \"Water\""},
        {"an ignored pair of one", "layers.json", R"({"layers": ["Default"], "ignore": [["Default"]]})",
         "ignore[0]", "expected a pair of layer names"},
        {"an empty file", "scenes/empty.json", "", "", "malformed JSON at byte 1"},
        {"objects that are not a list", "scenes/odd.json", R"({"objects": {"name": "A"}})", "objects",
         "expected a list of objects, got an object"},
        {"an asset field naming a missing file", "scenes/lost.json", probe + R"("note": "notes/gone.txt"}]}]})",
         "objects[0].components[0].note", "missing file \"notes/gone.txt\""},
        {"an asset field naming a folder", "scenes/folder.json", probe + R"("note": "scenes"}]}]})",
         "objects[0].components[0].note", "\"scenes\" is not a file"},
        {"an instance that is not a path", "scenes/number.json", R"({"objects": [{"instance": 7}]})",
         "objects[0].instance", "expected the asset path of a template"},
        {"a missing texture", "scenes/bare.json", OneComponent(R"({"type": "MeshRenderer", "texture": "textures/none.png"})"),
         "objects[0].components[0].texture", "missing file \"textures/none.png\""},
        {"a texture that is not a picture", "scenes/blotch.json",
         OneComponent(R"({"type": "MeshRenderer", "texture": "textures/blotch.png"})"), "", "cannot read the picture",
         "textures/blotch.png", "textures/blotch.png", "\x89PNG\r\n\x1a\n and then nothing of a picture"},
        {"a picture torn after its header", "scenes/torn.json",
         OneComponent(R"({"type": "MeshRenderer", "texture": "textures/torn.png"})"), "", "cannot read the picture",
         "textures/torn.png", "textures/torn.png", TornPng()},
        {"a missing clip", "scenes/quiet.json", OneComponent(R"({"type": "AudioSource", "clip": "audio/none.wav"})"),
         "objects[0].components[0].clip", "missing file \"audio/none.wav\""},
        // Sizes no author can mean: refused or quoted short, never held or echoed whole.
        {"a scene over the size limit", "scenes/vast.json", OneComponent(R"({"type": "Spinner"})") + std::string(16 << 20, ' '),
         "", "cannot read the file: larger than 16777216 bytes"},
        {"a ten-megabyte value", "scenes/long.json",
         OneComponent(R"({"type": "BoxCollider", "size": ")" + std::string(10 << 20, 'x') + R"("})"),
         "objects[0].components[0].size", "got \"" + std::string(60, 'x') + "\"..."},
        {"a ten-megabyte layer name", "scenes/layer.json",
         R"({"objects": [{"name": "A", "layer": ")" + std::string(10 << 20, 'q') + R"("}]})", "objects[0].layer",
         "unknown layer \"" + std::string(40, 'q') + "\"..."},
        {"a clip naming a 4 GB chunk in 44 bytes", "scenes/vast-clip.json",
         OneComponent(R"({"type": "AudioSource", "clip": "audio/vast.wav"})"), "", "its \"data\" chunk runs past the end",
         "audio/vast.wav", "audio/vast.wav",
         std::string("RIFF\x24\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x22\x56\x00\x00\x44\xac\x00\x00"
                     "\x02\x00\x10\x00" "data" "\x80\xfb\xff\xff\x00\x00", 46)},
        {"a clip that is not a sound", "scenes/noise.json", OneComponent(R"({"type": "AudioSource", "clip": "audio/noise.wav"})"),
         "", "not a readable WAV file", "audio/noise.wav", "audio/noise.wav", "RIFF, but nothing after it"},
    };
    for (const OneFault& f : faults) {
        SCOPED_TRACE(f.name);
        // A folder per row, since a faulty file left from an earlier row would be counted as a
        // second problem.
        TempFolder root("bad-content");
        // Has to come before the row's own file: the other way round it would overwrite the faulty
        // game.json of the rows that test it.
        root.WriteGameFile();
        root.Write(f.file, f.text);
        if (!f.otherFile.empty()) root.Write(f.otherFile, f.otherText);
        std::vector<ContentError> problems = CheckContent(root.path);
        // Stops the whole test on a wrong count, which also keeps problems[0] below from being
        // read when the list is empty. If the list is neither empty nor of size 1 it has at least
        // two entries, so problems[1] exists to be printed.
        ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "no problem found" : problems[1].what());
        EXPECT_EQ(problems[0].file(), f.reportedFile.empty() ? f.file : f.reportedFile);
        EXPECT_EQ(problems[0].jsonPath(), f.jsonPath) << problems[0].what();
        EXPECT_NE(problems[0].message().find(f.gist), std::string::npos) << problems[0].what();
        // Keeps long values cut short: the ten-megabyte ones are expected as their first 60 or 40
        // characters and then "...".
        EXPECT_LT(std::string(problems[0].what()).size(), 1000u) << "the message quotes too much";
    }
}

}  // namespace
}  // namespace pa::test
