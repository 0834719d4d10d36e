// Each input is the bytes of a store as the game finds it on disk: the first four bytes give the
// length of store.sqlite3 (little-endian, cut to what is there), the rest is its -wal file. The
// store is opened as the game opens it. It may be refused (StoreError) or set aside as damaged;
// it must never crash, and never start afresh without a word: when no file was set aside, every
// value a read-only look found in the files is still there after the store opened.
#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <system_error>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/store/IntStore.h"

namespace {

namespace fs = std::filesystem;

// The values the files hold, as a read-only connection reads them; none when it cannot.
std::optional<std::map<std::string, int>> LookInside(const fs::path& store) {
    sqlite3* db = nullptr;
    std::optional<std::map<std::string, int>> values;
    if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        bool sound = false;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW)
            sound = std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok") == 0;
        sqlite3_finalize(check);
        sqlite3_stmt* rows = nullptr;
        if (sound && sqlite3_prepare_v2(db, "SELECT key, value FROM ints", -1, &rows, nullptr) == SQLITE_OK) {
            std::map<std::string, int> found;
            int step = 0;
            while ((step = sqlite3_step(rows)) == SQLITE_ROW)
                if (const unsigned char* key = sqlite3_column_text(rows, 0))  // keys may hold a NUL
                    found[std::string(reinterpret_cast<const char*>(key),
                                      static_cast<size_t>(sqlite3_column_bytes(rows, 0)))] = sqlite3_column_int(rows, 1);
            if (step == SQLITE_DONE) values = std::move(found);
        }
        sqlite3_finalize(rows);
    }
    sqlite3_close(db);
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    uint32_t mainSize = 0;
    if (size >= 4) std::memcpy(&mainSize, data, 4);
    const uint8_t* rest = data + (size >= 4 ? 4 : size);
    const size_t restSize = size >= 4 ? size - 4 : 0;
    mainSize = static_cast<uint32_t>(std::min<size_t>(mainSize, restSize));

    static const fs::path dir = fs::temp_directory_path() / ("pa-fuzz-store-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    const fs::path store = dir / pa::IntStore::FileName;
    std::ofstream(store, std::ios::binary).write(reinterpret_cast<const char*>(rest), mainSize);
    if (restSize > mainSize)
        std::ofstream(store.string() + "-wal", std::ios::binary)
            .write(reinterpret_cast<const char*>(rest + mainSize), static_cast<std::streamsize>(restSize - mainSize));

    // Looked at in a copy: a reading connection may replay the log into the file it opens.
    const fs::path copy = dir / "look";
    fs::create_directories(copy);
    fs::copy_file(store, copy / "store.sqlite3", ec);
    if (fs::exists(store.string() + "-wal")) fs::copy_file(store.string() + "-wal", copy / "store.sqlite3-wal", ec);
    const std::optional<std::map<std::string, int>> before = LookInside(copy / "store.sqlite3");
    fs::remove_all(copy, ec);

    pa::Log log;
    try {
        std::unique_ptr<pa::IntStore> opened = pa::IntStore::Open(dir, log, std::chrono::milliseconds(0));
        bool setAside = false;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().find("-damaged-") != std::string::npos) setAside = true;
        if (!setAside && before)
            for (const auto& [key, value] : *before)
                if (opened->GetInt(key, value ^ 1) != value) __builtin_trap();  // a silent reset
        opened->SetInt("fuzz", 1);
        if (opened->GetInt("fuzz", 0) != 1) __builtin_trap();
    } catch (const pa::StoreError&) {
        // Refused with a reason: the files are left for the player to look at.
    }
    fs::remove_all(dir, ec);
    return 0;
}
