#include "engine/content/JsonFile.h"

#include "engine/core/FieldContext.h"
#include "engine/core/ReadFile.h"

namespace pa {

namespace {

// The library's message without its "[json.exception.parse_error.101] " tag.
std::string WithoutTag(const nlohmann::json::exception& e) {
    std::string detail = e.what();
    // The tag must open the message; otherwise a later "] " is left alone and the text is returned
    // whole.
    if (size_t close = detail.find("] "); detail.rfind("[json.exception", 0) == 0 && close != std::string::npos)
        detail = detail.substr(close + 2);
    return detail;
}

}  // namespace

nlohmann::json ReadJsonFile(const std::filesystem::path& file, const std::string& assetPath) {
    std::string text;
    if (std::string problem = ReadFile(file, text, MaxContentFileBytes); !problem.empty())
        throw ContentError(assetPath, "", "cannot read the file: " + problem);
    if (NestedDeeperThan(text, MaxJsonDepth))
        throw ContentError(assetPath, "", "nested deeper than " + std::to_string(MaxJsonDepth) + " levels");
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw ContentError(assetPath, "",
                           "malformed JSON at byte " + std::to_string(e.byte) + ": " + WithoutTag(e));
    } catch (const nlohmann::json::out_of_range& e) {
        // The parser's only range error: a number literal beyond what a double holds.
        throw ContentError(assetPath, "", "a number too large to hold: " + WithoutTag(e));
    }
}

}  // namespace pa
