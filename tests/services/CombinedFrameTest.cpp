/*
 * Checks that two pictures combined into one frame keep the first one's size, and that a missing
 * picture gives null and one log line.
 */
#include "engine/render/DrawList.h"
#include "state/Utils.h"
#include "tests/services/ServicesFixture.h"

namespace test {
namespace {
using namespace tamro;

using CombinedFrame = ServicesFixture;

TEST_F(CombinedFrame, HasTheFirstSizeAndBothPictures)
{
    SpriteFrameCache::get().addSheet("images/main0");
    const FrameRef frame = Utils::getCombineSpriteFrame("main_header_bg.png", "main_con_usa.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->size, frameNamed("main_header_bg.png")->size);
    // The texture's source is a drawing, with one quad for each picture.
    EXPECT_EQ((*frame->texture->source<Texture::Drawing>())->quads().size(), 2);

    EXPECT_EQ(Utils::getCombineSpriteFrame("main_header_bg.png", "absent.png"), nullptr);
    EXPECT_EQ(log.take("absent.png"), 1);
}

} // namespace
} // namespace test
