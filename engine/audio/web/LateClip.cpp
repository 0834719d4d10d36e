#include "engine/audio/LateClip.h"

#include <cstdio>
#include <system_error>

#include "engine/audio/AudioClipLoader.h"
#include "engine/core/FieldContext.h"
#include "engine/core/LateFiles.h"

extern "C" {
// engine/audio/web/late-files.js: fetches the page's `url` into the file system at `path`.
// 0 while it is on its way, 1 once it is there, -1 when it could not be had (said on the
// console; the next call fetches again).
int pa_late_file(const char* url, const char* path);
}

namespace pa {

std::shared_ptr<AudioClip> LateClip(const std::filesystem::path& file, const std::string& assetPath) {
    std::error_code ec;
    if (!ArrivesLater(assetPath) || std::filesystem::exists(file, ec)) return nullptr;
    // The page serves the music folder under assets/, beside itself.
    return AudioClip::Arriving(assetPath, [file, assetPath]() -> std::shared_ptr<const AudioClip> {
        const std::string url = "assets/" + assetPath;
        const int state = pa_late_file(url.c_str(), file.c_str());
        if (state == 0) return nullptr;
        if (state > 0) {
            try {
                return AudioClipLoader::Load(file, assetPath);
            } catch (const ContentError& e) {
                std::fprintf(stderr, "error: %s\n", e.what());
            }
        }
        return AudioClip::FromSamples(assetPath, 0, 0, {});
    });
}

}  // namespace pa
