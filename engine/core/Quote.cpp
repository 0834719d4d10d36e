/*
 * Builds the quoted text byte by byte, escaping as it goes, so the limit counts source bytes and
 * not the longer escaped output.
 */
#include "engine/core/Quote.h"

namespace pa {

std::string Quote(std::string_view text, std::size_t maxChars) {
    static const char hex[] = "0123456789abcdef";
    std::string out = "\"";
    std::size_t shown = 0;
    for (; shown < text.size() && shown < maxChars; ++shown) {
        const auto c = static_cast<unsigned char>(text[shown]);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || c >= 0x7f) {
                    out += "\\x";
                    // High half first, then low: byte 0xe9 gives e and 9, so \xe9. The unsigned
                    // cast above keeps both indexes within 0 to 15.
                    out += hex[c >> 4];
                    out += hex[c & 0xf];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
    if (shown < text.size()) out += "...";
    return out;
}

}  // namespace pa
