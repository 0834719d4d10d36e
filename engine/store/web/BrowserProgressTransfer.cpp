#include <emscripten.h>

#include <fstream>

#include "engine/store/ProgressTransfer.h"

// The page's download of a file of its file system (engine/app/web/library.js).
extern "C" void pa_offer_download(const char* path, const char* name);

namespace pa {

namespace {

// The page's side is Module.paStore's (browser-store.js): the file picker and what the browser
// said about keeping the site's storage; the download is the page's own.
class BrowserProgressTransfer : public ProgressTransfer {
public:
    void Offer(const std::string& text, const std::string& fileName) override {
        const std::string path = "/tmp/" + fileName;
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        pa_offer_download(path.c_str(), fileName.c_str());
    }
    void Choose() override {
        EM_ASM({ Module.paStore.chooseFile(); });
    }
    std::optional<std::string> TakeChosen() override {
        const int size = EM_ASM_INT({
            var text = Module.paStore.chosenText();
            return text === null ? 0 : lengthBytesUTF8(text) + 1;
        });
        if (size == 0) return std::nullopt;
        std::string text(static_cast<size_t>(size), '\0');
        EM_ASM({ stringToUTF8(Module.paStore.takeChosen(), $0, $1); }, text.data(), size);
        text.resize(static_cast<size_t>(size - 1));
        return text;
    }
    Keeping keeping() const override {
        switch (EM_ASM_INT({ var p = Module.paStore.persisted(); return p === true ? 1 : p === false ? 2 : 0; })) {
        case 1: return Keeping::Kept;
        case 2: return Keeping::MayClear;
        default: return Keeping::Unknown;
        }
    }
    bool homeScreenKeepsSafer() const override {
        return EM_ASM_INT({ return Module.paStore.homeScreenKeepsSafer() ? 1 : 0; }) != 0;
    }
};

}  // namespace

// Only a page with the saves' store (the game's own page) can offer it.
std::unique_ptr<ProgressTransfer> MakeProgressTransfer() {
    if (EM_ASM_INT({ return Module.paStore ? 1 : 0; }) == 0) return nullptr;
    return std::make_unique<BrowserProgressTransfer>();
}

}  // namespace pa
