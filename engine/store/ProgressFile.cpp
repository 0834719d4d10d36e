#include "engine/store/ProgressFile.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

namespace pa {

namespace {

constexpr const char* FormatKey = "pocketArenaProgress";

// CRC-32 (the polynomial of zip and PNG) of the values as they are written: it catches a file
// cut short or edited, which is all it is for.
std::uint32_t Crc32(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string Hex(std::uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

// The values as the check covers them: compact, keys in order, every byte of a key kept.
std::string Canonical(const nlohmann::json& values) { return values.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict); }

[[noreturn]] void Damaged(const std::string& why) {
    throw ProgressFileError("the progress file is damaged (" + why + "); nothing was changed");
}

}  // namespace

std::string ProgressFile::Write(const std::map<std::string, int>& values) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : values) object[key] = value;
    try {
        nlohmann::ordered_json file;
        file[FormatKey] = Version;
        file["values"] = object;
        file["check"] = Hex(Crc32(Canonical(object)));
        return file.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict) + "\n";
    } catch (const nlohmann::json::type_error&) {
        // Keys are bytes and JSON text is UTF-8: a key that is not would make a file no reader takes.
        throw ProgressFileError("the store holds a key that is not text, which a progress file cannot carry");
    }
}

std::map<std::string, int> ProgressFile::Read(std::string_view text) {
    if (text.size() > MaxBytes) throw ProgressFileError("this file is too large to be Pocket Arena progress; nothing was changed");
    nlohmann::json file;
    try {
        file = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // Not JSON at all is another kind of file; JSON cut short is ours, damaged.
        if (text.find(FormatKey) == std::string_view::npos)
            throw ProgressFileError("this is not a Pocket Arena progress file; nothing was changed");
        Damaged(std::string("it cannot be read: ") + e.what());
    }
    if (!file.is_object() || !file.contains(FormatKey))
        throw ProgressFileError("this is not a Pocket Arena progress file; nothing was changed");
    const nlohmann::json& version = file[FormatKey];
    if (!version.is_number_unsigned() || version.get<unsigned long long>() < 1) Damaged("its version is not a version");
    if (version.get<unsigned long long>() > Version)
        throw ProgressFileError("this progress comes from a newer version of the game (format " +
                                std::to_string(version.get<unsigned long long>()) + "; this version reads up to " +
                                std::to_string(Version) + "); update the game to import it; nothing was changed");
    if (!file.contains("values") || !file["values"].is_object()) Damaged("it has no values");
    if (!file.contains("check") || !file["check"].is_string()) Damaged("it has no check");
    const nlohmann::json& values = file["values"];
    if (file["check"].get<std::string>() != Hex(Crc32(Canonical(values)))) Damaged("its check does not match its values");
    std::map<std::string, int> result;
    for (const auto& [key, value] : values.items()) {
        const bool whole = value.is_number_unsigned()
                               ? value.get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<int>::max())
                               : value.is_number_integer() && value.get<long long>() >= std::numeric_limits<int>::min() &&
                                     value.get<long long>() <= std::numeric_limits<int>::max();
        if (!whole)
            Damaged("the value of \"" + key + "\" is not a whole number the game keeps");
        result[key] = static_cast<int>(value.get<long long>());
    }
    return result;
}

}  // namespace pa
