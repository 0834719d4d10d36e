#include "engine/content/JsonFile.h"

#include <fstream>
#include <iterator>

#include "engine/core/FieldContext.h"

namespace pa {

namespace {
struct TooDeep {};
}  // namespace

nlohmann::json ReadJsonFile(const std::filesystem::path& file, const std::string& assetPath) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(assetPath, "", "cannot read the file");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw ContentError(assetPath, "", "cannot read the file");
    try {
        auto limitDepth = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
            if (depth > MaxJsonDepth) throw TooDeep{};
            return true;
        };
        return nlohmann::json::parse(text, limitDepth);
    } catch (const TooDeep&) {
        throw ContentError(assetPath, "",
                           "nested deeper than " + std::to_string(MaxJsonDepth) + " levels");
    } catch (const nlohmann::json::parse_error& e) {
        // Drop the library's "[json.exception.parse_error.101] " tag; keep its line and column.
        std::string detail = e.what();
        if (size_t close = detail.find("] "); detail.rfind("[json.exception", 0) == 0 && close != std::string::npos)
            detail = detail.substr(close + 2);
        throw ContentError(assetPath, "",
                           "malformed JSON at byte " + std::to_string(e.byte) + ": " + detail);
    }
}

}  // namespace pa
