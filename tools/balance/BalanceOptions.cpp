/*
 * Turns the balance tool's command line into a BalanceOptions, starting from the defaults and
 * overwriting a field for each option met. Numbers are range checked, and the first argument that
 * can't be used ends parsing with a UsageError, so a caller gets a complete set of options or
 * none. The usage text is kept in step with the parser by hand.
 */
#include "tools/balance/BalanceOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace pa::balance {

// The defaults quoted here are plain text: those for runs and seconds repeat the initial values in
// BalanceOptions, so change both together.
const char* BalanceUsageText() {
    return "usage: balance [--runs N] [--seconds S] [--jobs J] [--binary PATH] [--assets DIR]\n"
           "               [--markdown FILE] [--only SCENE[:LEVEL]]...\n"
           "\n"
           "Plays every level of the shipped level scenes headless with --autoplay, N times with\n"
           "seeds 1..N, and prints how often and how fast the autopilot wins.\n"
           "\n"
           "  --runs N            runs per level (default: 10)\n"
           "  --seconds S         game seconds per run (default: 240)\n"
           "  --jobs J            games played at once (default: half the cores)\n"
           "  --binary PATH       the game program (default: the one built beside this tool)\n"
           "  --assets DIR        the asset folder, read here and passed to the game\n"
           "  --markdown FILE     also write the table to FILE as Markdown\n"
           "  --only SCENE[:LEVEL] play only this scene, or one level of it (by stored number);\n"
           "                      may be given more than once\n";
}

namespace {

int ParseWhole(const std::string& option, const std::string& text, int low, int high) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be a number: "10x" stops early, "" and "+5" don't parse, and a value too
    // big for an int sets `ec`.
    if (ec != std::errc() || end != text.data() + text.size() || v < low || v > high)
        throw UsageError(option + " expects a whole number from " + std::to_string(low) + " to " +
                         std::to_string(high) + ", got \"" + text + "\"");
    return v;
}

LevelFilter ParseFilter(const std::string& text) {
    LevelFilter filter;
    const size_t colon = text.find(':');
    // Without a colon this takes the whole text and `level` stays unset, meaning every level.
    // "shore:" is refused below, since an empty level isn't a number.
    filter.scene = text.substr(0, colon);
    if (filter.scene.empty()) throw UsageError("--only expects SCENE or SCENE:LEVEL, got \"" + text + "\"");
    if (colon != std::string::npos) filter.level = ParseWhole("--only's level", text.substr(colon + 1), 0, 999);
    return filter;
}

}  // namespace

BalanceOptions ParseBalanceOptions(const std::vector<std::string>& args) {
    BalanceOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves `i` onto the value so that the loop doesn't read it as an option; call it once per
        // option. "--runs --jobs" is refused here, while "--runs -5" gets through to the range
        // check.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) throw UsageError(a + " needs a value");
            return args[++i];
        };
        // Parsing goes on after --help, so a bad argument behind it still throws.
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--runs") o.runs = ParseWhole(a, value(), 1, 100000);
        else if (a == "--jobs") o.jobs = ParseWhole(a, value(), 1, 1024);
        else if (a == "--binary") o.binary = value();
        else if (a == "--assets") o.assets = value();
        else if (a == "--markdown") o.markdown = value();
        else if (a == "--only") o.only.push_back(ParseFilter(value()));
        else if (a == "--seconds") {
            const std::string& text = value();
            char* end = nullptr;
            const double s = std::strtod(text.c_str(), &end);
            // strtod also reads "inf" and "nan", hence the isfinite test.
            if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(s) || s <= 0 || s > 1e7)
                throw UsageError("--seconds expects a number above 0 and at most 10000000, got \"" + text + "\"");
            o.seconds = s;
        } else {
            throw UsageError("unknown option \"" + a + "\"");
        }
    }
    return o;
}

}  // namespace pa::balance
