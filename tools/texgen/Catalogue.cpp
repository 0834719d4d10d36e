/*
 * Lists the pictures to generate, pairing each file name and description with a closure that
 * paints it. Building the list paints nothing; the work happens when a recipe's paint is called.
 * Block recipes come from a table of extents and badges from a table of heroes, so a new row in
 * either adds a picture.
 */
#include "tools/texgen/Catalogue.h"

#include <array>
#include <charconv>
#include <cmath>

#include "tools/texgen/Avatar.h"
#include "tools/texgen/Crate.h"
#include "tools/texgen/Ground.h"
#include "tools/texgen/StoneBlock.h"
#include "tools/texgen/UiPieces.h"
#include "tools/texgen/Water.h"

namespace pa::texgen {

namespace {

// Without a format or precision, to_chars gives the shortest text that reads back as the same
// float, whatever the locale: 1 becomes "1" and 0.5 becomes "0.5". File names depend on this form.
std::string Number(float value) {
    std::array<char, 32> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return ec == std::errc() ? std::string(buffer.data(), end) : std::string("?");
}

// The block proportions the levels use: a cube, beams, a pillar, a slab and a platform.
constexpr std::array<BlockExtent, 6> ShippedBlocks = {{
    {1, 1, 1}, {2, 1, 1}, {4, 1, 1}, {1, 3, 1}, {2, 1, 3}, {4, 0.5f, 4}}};

// Must stay a multiple of 64, which the ground and crate painters require.
constexpr int GroundSize = 256;

// The heroes' badges: each hero's body colour and the piece it carries.
struct HeroBadge {
    // Also the file's base name under avatars/, so changing it renames the picture.
    const char* hero;
    Rgb colour;
    Emblem emblem;
    const char* piece;
};
// Takes 0xRRGGBB: in 0x2fb5a8 the red byte is 0x2f = 47, giving 47 / 255, about 0.18.
Rgb Hex(unsigned rgb) {
    return Rgb(static_cast<float>((rgb >> 16) & 0xff), static_cast<float>((rgb >> 8) & 0xff),
               static_cast<float>(rgb & 0xff)) / 255.0f;
}
const HeroBadge HeroBadges[] = {
    {"vex", Hex(0x2fb5a8), Emblem::Bolt, "a lightning bolt"},
    {"brann", Hex(0xe8842c), Emblem::Shield, "a shield"},
    {"gorm", Hex(0xc23b32), Emblem::Hammer, "a hammer"},
    {"pip", Hex(0xe8d12c), Emblem::Bomb, "a bomb"},
    {"nova", Hex(0x8a4fd8), Emblem::Rocket, "a rocket"},
    {"hask", Hex(0x3faa4a), Emblem::Hook, "a hook"},
};
constexpr int AvatarSize = 128;
// Big enough for the largest control (the attack button, 176 reference pixels) on a 1080p screen.
constexpr int UiPieceSize = 256;

}  // namespace

std::string StoneBlockFileName(BlockExtent e) {
    return "block-stone-" + Number(e.x) + "x" + Number(e.y) + "x" + Number(e.z) + ".png";
}

std::optional<float> ParseExtent(std::string_view text) {
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters, so "2x" fails instead of reading as 2. Empty text
    // fails through ec.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // from_chars accepts "inf" and "nan", and a NaN would slip past both comparisons, so isfinite
    // has to be tested as well.
    if (!std::isfinite(value) || value <= 0 || value > MaxBlockExtent) return std::nullopt;
    return value;
}

std::vector<Recipe> Catalogue() {
    std::vector<Recipe> recipes;
    // The closures capture their row by value, since they are called after this loop has ended; a
    // reference to e would dangle.
    for (BlockExtent e : ShippedBlocks)
        recipes.push_back({StoneBlockFileName(e),
                           "stone block " + Number(e.x) + " x " + Number(e.y) + " x " + Number(e.z) +
                               ", unfolded cross",
                           [e] { return PaintStoneBlock(e); }});
    recipes.push_back({"ground-grass.png", "grass, seamless", [] { return PaintGrass(GroundSize); }});
    recipes.push_back({"ground-sand.png", "sand, seamless", [] { return PaintSand(GroundSize); }});
    recipes.push_back({"ground-stone-tiles.png", "stone tiles, seamless", [] { return PaintStoneTiles(GroundSize); }});
    recipes.push_back({"water.png", "water, seamless", [] { return PaintWater(GroundSize); }});
    recipes.push_back({"crate-wood.png", "wooden crate side", [] { return PaintCrate(GroundSize); }});
    for (const HeroBadge& b : HeroBadges)
        recipes.push_back({std::string("avatars/") + b.hero + ".png",
                           std::string(b.hero) + "'s avatar: " + b.piece + " on a round badge",
                           [b] { return PaintAvatar(b.colour, b.emblem, AvatarSize); }});
    recipes.push_back({"ui/disc.png", "white disc with a darker rim: round buttons and the joystick's knob",
                       [] { return PaintDisc(UiPieceSize); }});
    recipes.push_back({"ui/ring.png", "white ring: the joystick's reach", [] { return PaintRing(UiPieceSize); }});
    return recipes;
}

}  // namespace pa::texgen
