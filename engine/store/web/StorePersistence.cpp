#include "engine/store/StorePersistence.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include "engine/store/SaveStatus.h"

namespace pa {

// The page's store of integers, Module.paStore, comes from browser-store.js (linked before the
// game). A page without it (a test page) keeps saves in memory only and never calls them
// durable.

namespace {

constexpr const char* FailingText = "Progress can't be saved in this browser right now";
constexpr const char* UnavailableText = "This browser can't keep progress: play on, but nothing will be saved";

std::string ValuesJson(const std::map<std::string, int>& values) { return nlohmann::json(values).dump(); }

}  // namespace

std::optional<std::map<std::string, int>> PersistedStoreValues() {
    const int size = EM_ASM_INT({
        var kept = Module.paStore ? Module.paStore.keptJson() : null;
        return kept === null ? 0 : lengthBytesUTF8(kept) + 1;
    });
    if (size == 0) return std::nullopt;
    std::string json(static_cast<size_t>(size), '\0');
    EM_ASM({ stringToUTF8(Module.paStore.keptJson(), $0, $1); }, json.data(), size);
    json.resize(static_cast<size_t>(size - 1));
    // browser-store.js checked every value when it read them.
    return nlohmann::json::parse(json).get<std::map<std::string, int>>();
}

void PersistStoreOpened(const std::map<std::string, int>& values) {
    const std::string json = ValuesJson(values);
    EM_ASM({ if (Module.paStore) Module.paStore.opened(UTF8ToString($0)); }, json.c_str());
}

bool PersistStoreWrite(std::uint64_t number, const std::string& key, std::optional<int> value) {
    EM_ASM({ if (Module.paStore) Module.paStore.write($0, UTF8ToString($1), $2 ? $3 : null); },
           static_cast<double>(number), key.c_str(), value ? 1 : 0, value.value_or(0));
    return false;
}

bool PersistStoreReplaced(std::uint64_t number, const std::map<std::string, int>& values) {
    const std::string json = ValuesJson(values);
    EM_ASM({ if (Module.paStore) Module.paStore.replaced($0, UTF8ToString($1)); }, static_cast<double>(number),
           json.c_str());
    return false;
}

void PollStorePersistence(SaveStatus& status) {
    const double durable = EM_ASM_DOUBLE({ return Module.paStore ? Module.paStore.durableNumber() : 0; });
    status.MarkDurable(static_cast<std::uint64_t>(durable));
    // 0: saving works; 1: saves are failing now; 2: this browser offers no storage at all.
    switch (EM_ASM_INT({ return Module.paStore ? Module.paStore.problem() : 0; })) {
    case 1: status.ReportFailure(FailingText); break;
    case 2: status.ReportUnavailable(UnavailableText); break;
    default: status.ReportRecovered(); break;
    }
}

}  // namespace pa
