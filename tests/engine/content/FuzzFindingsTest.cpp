#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include "engine/content/CheckContent.h"
#include "engine/content/ContentLoader.h"

namespace pa::test {
namespace {

// Inputs the content fuzz target (fuzz/) found, each reduced to its fault.

// A number beyond what a double holds made the JSON library throw its own out-of-range error,
// which left the loader as something other than a ContentError: no file named, and a broken
// layers.json stopped the content check altogether.
TEST(FuzzFindingsTest, ANumberTooLargeForADoubleIsAContentErrorNamingTheFile) {
    const std::vector<std::pair<std::string, std::string>> files = {
        {"templates/huge.json", R"({"name": "Deep", "position": [[[331e308333]]]})"},
        {"scenes/huge.json", R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})"},
        {"layers.json", R"({"layers": ["Default"], "ignore": [], "x": -1e99999})"},
    };
    for (const auto& [file, text] : files) {
        SCOPED_TRACE(file);
        TempFolder root("huge-number");
        root.WriteGameFile();
        root.Write(file, text);
        std::vector<ContentError> problems = CheckContent(root.path);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].file(), file);
        EXPECT_NE(problems[0].message().find("number too large"), std::string::npos) << problems[0].what();
        if (file == "layers.json") {
            EXPECT_THROW(ContentLoader{root.path}, ContentError);
        } else {
            ContentLoader loader(root.path);
            EXPECT_THROW(file[0] == 's' ? (void)loader.LoadScene("huge") : (void)loader.LoadTemplate(file),
                         ContentError);
        }
    }
}

}  // namespace
}  // namespace pa::test
