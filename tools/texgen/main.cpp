// texgen: paints the game's textures. The same input gives the same pixels on every run.
//
//   texgen all DIR              writes every shipped texture into DIR
//   texgen check DIR            exits 1 unless every shipped texture in DIR matches
//   texgen block X Y Z FILE     a stone block texture for a block of extents X, Y, Z
//   texgen list                 names and describes the shipped textures
//   texgen icons DIR            writes the web page's home-screen icons into DIR

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/texgen/AppIcon.h"
#include "tools/texgen/Catalogue.h"
#include "tools/texgen/StoneBlock.h"

namespace {

using namespace pa::texgen;

int Usage() {
    std::fprintf(stderr,
                 "usage: texgen all DIR | texgen check DIR | texgen block X Y Z FILE | texgen list | "
                 "texgen icons DIR\n");
    return 2;
}

// Creates `dir` and its parents; says why not on standard error.
bool CreateFolder(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) std::fprintf(stderr, "texgen: cannot create \"%s\": %s\n", dir.string().c_str(), ec.message().c_str());
    return !ec;
}

int WriteAll(const std::filesystem::path& dir) {
    if (!CreateFolder(dir)) return 1;
    for (const Recipe& r : Catalogue()) {
        if (!CreateFolder((dir / r.file).parent_path())) return 1;
        WritePng(r.paint(), dir / r.file);
        std::printf("%s\n", (dir / r.file).string().c_str());
    }
    return 0;
}

// The sizes the web app manifest names, and the 180 pixels an iPhone's or iPad's home screen
// takes (index.html's apple-touch-icon).
int WriteIcons(const std::filesystem::path& dir) {
    if (!CreateFolder(dir)) return 1;
    for (int size : {180, 192, 512}) WritePng(PaintAppIcon(size), dir / ("icon-" + std::to_string(size) + ".png"));
    return 0;
}

int Check(const std::filesystem::path& dir) {
    int stale = 0;
    for (const Recipe& r : Catalogue()) {
        std::string why = CompareWithFile(r.paint(), dir / r.file);
        if (!why.empty()) {
            std::fprintf(stderr, "texgen: %s %s\n", (dir / r.file).string().c_str(), why.c_str());
            ++stale;
        }
    }
    if (stale) std::fprintf(stderr, "texgen: %d picture(s) out of date; run `texgen all %s`\n", stale,
                            dir.string().c_str());
    return stale ? 1 : 0;
}

int Block(const std::vector<std::string>& args) {
    BlockExtent e;
    float* extents[] = {&e.x, &e.y, &e.z};
    for (int i = 0; i < 3; ++i) {
        auto v = ParseExtent(args[static_cast<size_t>(i)]);
        if (!v) {
            std::fprintf(stderr, "texgen: \"%s\" is not an extent (a number above 0, at most %g)\n",
                         args[static_cast<size_t>(i)].c_str(), static_cast<double>(MaxBlockExtent));
            return 2;
        }
        *extents[i] = *v;
    }
    WritePng(PaintStoneBlock(e), args[3]);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 2 && args[0] == "all") return WriteAll(args[1]);
        if (args.size() == 2 && args[0] == "check") return Check(args[1]);
        if (args.size() == 2 && args[0] == "icons") return WriteIcons(args[1]);
        if (args.size() == 5 && args[0] == "block") return Block({args.begin() + 1, args.end()});
        if (args.size() == 1 && args[0] == "list") {
            for (const Recipe& r : Catalogue()) std::printf("%-28s %s\n", r.file.c_str(), r.what.c_str());
            return 0;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "texgen: %s\n", e.what());
        return 1;
    }
    return Usage();
}
