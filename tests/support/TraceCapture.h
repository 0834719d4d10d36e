#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/run/Trace.h"

namespace pa::test {

// A trace kept in memory for a test, read back as records.
class TraceCapture {
public:
    explicit TraceCapture(World& world) {
        auto out = std::make_unique<std::ostringstream>();
        text_ = out.get();
        trace = &Trace::Install(world, std::move(out));
    }

    std::string Text() const { return text_->str(); }

    // Every record, or those of one type (or of every type starting with `type` and a dot).
    std::vector<nlohmann::ordered_json> Records(const std::string& type = "") const {
        std::vector<nlohmann::ordered_json> out;
        std::istringstream lines(text_->str());
        for (std::string line; std::getline(lines, line);) {
            nlohmann::ordered_json record = nlohmann::ordered_json::parse(line);
            const std::string t = record.at("type");
            if (type.empty() || t == type || t.rfind(type + ".", 0) == 0) out.push_back(std::move(record));
        }
        return out;
    }
    // One field of each record of `type`, as text, in order.
    std::vector<std::string> Field(const std::string& type, const std::string& field) const {
        std::vector<std::string> out;
        for (const auto& r : Records(type))
            out.push_back(r.at(field).is_string() ? r.at(field).get<std::string>() : r.at(field).dump());
        return out;
    }

    Trace* trace = nullptr;

private:
    std::ostringstream* text_ = nullptr;
};

}  // namespace pa::test
