#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "engine/core/FieldContext.h"
#include "engine/render/Texture.h"
#include "support/TempFolder.h"

namespace pa::test {
namespace {

// A picture read from a file is sized from its header at load and decoded when first drawn;
// what it decodes to must be what reading it whole gives, and a file that will not decode by
// then draws white (no pixels) instead of failing the frame.
TEST(TextureFile, DecodesOnFirstUseToTheWholeReadAndAFileGoneBadByThenHasNoPixels) {
    TempFolder folder("texture-file");
    const unsigned char rgba[3 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                                           9, 9, 9, 9,     50, 60, 70, 80, 1, 2, 3, 4};
    const std::string good = (folder.path / "good.png").string(), torn = (folder.path / "torn.png").string();
    ASSERT_TRUE(stbi_write_png(good.c_str(), 3, 2, 4, rgba, 12));
    ASSERT_TRUE(stbi_write_png(torn.c_str(), 3, 2, 4, rgba, 12));

    auto lazy = Texture::DescribeFile(good);
    EXPECT_FALSE(lazy->IsDecoded());
    EXPECT_EQ(lazy->width, 3);
    EXPECT_EQ(lazy->height, 2);
    EXPECT_EQ(lazy->pixels(), Texture::LoadFile(good)->pixels());
    EXPECT_EQ(lazy->Pixel(0, 1)[0], 255);  // rows bottom up, as ever

    auto gone = Texture::DescribeFile(torn);
    gone->path = "textures/torn.png";
    std::filesystem::resize_file(torn, 40);  // the header stays, the pixels go
    EXPECT_THROW(Texture::DescribeFile(torn)->Complete(), ContentError);
    EXPECT_TRUE(gone->pixels().empty());
    EXPECT_TRUE(gone->IsDecoded());  // tried once, said once

    EXPECT_THROW(Texture::DescribeFile((folder.path / "none.png").string()), std::runtime_error);
}

}  // namespace
}  // namespace pa::test
