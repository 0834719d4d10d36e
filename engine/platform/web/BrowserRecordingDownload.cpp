#include "engine/core/World.h"
#include "engine/platform/RecordingDownload.h"

extern "C" {
// engine/app/web/library.js: the file at `path` in the page's file system, handed to the
// browser as a download named `name`.
void pa_offer_download(const char* path, const char* name);
}

namespace pa {

namespace {

class BrowserRecordingDownload : public RecordingDownload {
public:
    explicit BrowserRecordingDownload(std::string path) : path_(std::move(path)) {}

    // The recorder flushes every frame, so the file holds every frame up to this one. The
    // frame runs within milliseconds of the tap, which lets the browser take the download for
    // the player's own.
    void Offer(World& world) override {
        const std::string name = path_.substr(path_.rfind('/') + 1);
        world.log().Info("offering the recording as the download \"" + name + "\"");
        pa_offer_download(path_.c_str(), name.c_str());
    }

private:
    std::string path_;
};

}  // namespace

std::unique_ptr<RecordingDownload> MakeRecordingDownload(const std::string& path) {
    return std::make_unique<BrowserRecordingDownload>(path);
}

}  // namespace pa
