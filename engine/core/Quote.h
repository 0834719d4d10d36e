#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pa {

// `text` in double quotes, fit to echo in an error message: control characters, quotes,
// backslashes and bytes beyond ASCII are escaped (\n, \", \\, \x00), and a long text is cut
// after `maxChars` characters with "..." after the closing quote, so that a stray NUL cannot
// end the message early and a megabyte-long word cannot make a megabyte-long message.
std::string Quote(std::string_view text, std::size_t maxChars = 40);

}  // namespace pa
