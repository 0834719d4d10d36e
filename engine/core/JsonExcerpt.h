#pragma once

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Quote.h"

namespace pa {

// A JSON value as an error message quotes it: a string as Quote gives it, anything else as its
// JSON text cut after `maxChars` characters with "..." after it, so that a megabyte-long value
// never makes a megabyte-long message.
template <class Json>
std::string Excerpt(const Json& value, std::size_t maxChars = 60) {
    if (value.is_string()) return Quote(value.template get_ref<const std::string&>(), maxChars);
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > maxChars) text = text.substr(0, maxChars) + "...";
    return text;
}

}  // namespace pa
