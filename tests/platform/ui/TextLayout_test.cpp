/*
 * Checks how text is turned into placed glyphs and how the font cache picks and limits the sizes
 * it rasterises. Most tests build a TextLayout directly from a FontCache and read its extent, line
 * count, font size or glyphs. Two go through the text components on a canvas, to cover tag parsing
 * and the reuse of an unchanged layout. The shared cache has to have its real font loaded for the
 * measured widths to hold.
 */
#include <set>

#include <gtest/gtest.h>

#include "UITest.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FontCache.h"
#include "platform/ui/StyledText.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"

using namespace Engine;

namespace UITests {
namespace {

class TextLayoutTest : public UITest {
protected:
    // Lays the text out in the fixture's layout and returns the extent by value, so that one
    // result can be compared with the next. Checks on `layout` after a call see only the latest
    // text.
    glm::vec2 Measure(const char* text, float size, float width = 0) {
        TextSettings settings;
        settings.fontSize = size;
        settings.box = {width, 1000};
        // A width of 0 means no wrapping, so the text then breaks only at its own newlines.
        settings.wrap = width > 0;
        layout.Build(*FontCache::Get(), text, settings);
        return layout.extent();
    }
    TextLayout layout;
};

TEST_F(TextLayoutTest, TextGrowsWithItsSizeAndWrapsAtSpaces) {
    ASSERT_TRUE(FontCache::Get()->fontLoaded());
    const glm::vec2 small = Measure("LEVEL 7 COMPLETED", 24);
    const glm::vec2 large = Measure("LEVEL 7 COMPLETED", 48);
    EXPECT_NEAR(small.x, 277, 12); // SDL_ttf's own measure of this text at 24 px
    EXPECT_NEAR(large.x / small.x, 2.0f, 0.01f);
    EXPECT_NEAR(large.y / small.y, 2.0f, 0.01f);
    EXPECT_EQ(layout.lineCount(), 1);

    // At 24 px the text is about 277 wide, so a 200 wide box forces exactly one break. The height
    // is then two full lines, with nothing added between them.
    const glm::vec2 wrapped = Measure("LEVEL 7 COMPLETED", 24, 200);
    EXPECT_EQ(layout.lineCount(), 2);
    EXPECT_LE(wrapped.x, 200);
    EXPECT_FLOAT_EQ(wrapped.y, small.y * 2);
    Measure("A\nB", 24);
    EXPECT_EQ(layout.lineCount(), 2);
}

TEST_F(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
    TextSettings settings;
    settings.box = {300, 60};
    settings.bestFit = true;
    settings.minSize = 10;
    settings.maxSize = 80;
    layout.Build(*FontCache::Get(), "COLLECT", settings);
    // The result has to be below maxSize, which shows that the box and not the upper limit decided
    // it.
    const float picked = layout.fontSize();
    EXPECT_LT(picked, 80);
    EXPECT_LE(layout.extent().x, 300);
    EXPECT_LE(layout.extent().y, 60);
    // If the search had stopped too early, this second build would settle on picked + 1 instead of
    // the same size.
    settings.maxSize = picked + 1; // one size up no longer fits
    layout.Build(*FontCache::Get(), "COLLECT", settings);
    EXPECT_EQ(layout.fontSize(), picked);
}

TEST_F(TextLayoutTest, StyledTextReadsTagsAndPlainTextShowsThem) {
    GameObject* canvas = MakeCanvas()->gameObject();
    auto* styled = AddElement<StyledText>(canvas, "Styled", {0, 0}, {800, 200});
    auto* plain = AddElement<Text>(canvas, "Plain", {0, 0}, {800, 200});
    // The tags take no glyphs here, leaving "x" and "2", and only the "2" carries the tag's
    // colour.
    styled->SetText("x<color=#FF0000>2</color>");
    plain->SetText("x<b>2</b>");
    const TextLayout& styledLayout = styled->UpdateLayout(1);
    ASSERT_EQ(styledLayout.glyphs().size(), 2u);
    EXPECT_FALSE(styledLayout.glyphs()[0].tagged);
    EXPECT_EQ(styledLayout.glyphs()[1].tagColor, Color::red);
    // Plain text shows its markup: 1 for "x", 3 for "<b>", 1 for "2" and 4 for "</b>" make 9
    // glyphs.
    EXPECT_EQ(plain->UpdateLayout(1).glyphs().size(), 9u);
}

TEST_F(TextLayoutTest, ATextIsLaidOutAgainOnlyWhenItChanges) {
    GameObject* canvas = MakeCanvas()->gameObject();
    auto* text = AddElement<Text>(canvas, "Coins", {0, 0}, {400, 100});
    text->SetText("120");
    const PlacedGlyph* before = text->UpdateLayout(1).glyphs().data();
    // Copied out as a number, because the layout made after the next SetText replaces the glyph it
    // came from.
    const float x = text->UpdateLayout(1).glyphs()[0].area.min.x;
    EXPECT_EQ(text->UpdateLayout(1).glyphs().data(), before);
    text->SetText("1200");
    EXPECT_LT(text->UpdateLayout(1).glyphs()[0].area.min.x, x); // centred: a longer text starts further left
}

TEST_F(TextLayoutTest, AMissingFontIsOneErrorAndDrawsBlocks) {
    // A cache of its own, so that the shared one behind FontCache::Get() keeps its font for the
    // other tests.
    FontCache missing(dataDir + "/NoSuchFont.ttf");
    EXPECT_FALSE(missing.fontLoaded());
    EXPECT_TRUE(console.Contains("NoSuchFont.ttf"));
    EXPECT_EQ(console.On(LogChannel::Error).size(), 1u);
    TextSettings settings;
    layout.Build(missing, "AB", settings);
    ASSERT_EQ(layout.glyphs().size(), 2u);
    EXPECT_GT(layout.extent().x, 0);
}

TEST_F(TextLayoutTest, TextAtEverChangingPixelSizesKeepsABoundedSetOfFontsOpenAndStillDraws) {
    FontCache& fonts = *FontCache::Get();
    ASSERT_TRUE(fonts.fontLoaded());
    // Asks for 200 different pixel sizes and alternates the flag, so both variants compete for the
    // limited number of open fonts. The limit is checked after every request, not just at the end.
    for (int pixelSize = 8; pixelSize < 208; ++pixelSize) {
        SCOPED_TRACE(pixelSize);
        EXPECT_GT(fonts.Glyph(U'8', pixelSize % 2 == 0, pixelSize).size.x, 0);
        EXPECT_LE(fonts.sizedFonts(), FontCache::MaxSizedFonts);
    }
    // Goes back to a small size from early in the loop with a character the loop never drew, so
    // the glyph has to be made even if that size's font has been closed since.
    EXPECT_GT(fonts.Glyph(U'9', false, 12).size.x, 0);
}

TEST_F(TextLayoutTest, ChangingSizesDrawFromEightRasterSizesAnOctaveNeverSmallerThanAskedUpToTheLargest) {
    struct Case {
        int asked, drawn;
    };
    // The step between sizes doubles with each octave: 2 up to 32, 4 up to 64, 8 up to 128 and 16
    // above. So 25 rounds up to 26, 33 to 36, 65 to 72 and 177 to 192. From there on 192 is the
    // ceiling, and 200 is drawn smaller than asked.
    for (const Case& c : {Case{1, 1},
                          {24, 24},
                          {25, 26},
                          {31, 32},
                          {32, 32},
                          {33, 36},
                          {64, 64},
                          {65, 72},
                          {177, 192},
                          {200, 192},
                          {416, 192}}) {
        SCOPED_TRACE(c.asked);
        EXPECT_EQ(FontCache::RasterSize(c.asked), c.drawn);
    }
    std::set<int> drawn;
    for (int asked = 25; asked <= 400; ++asked) {
        const int size = FontCache::RasterSize(asked);
        if (asked <= FontCache::MaxRasterSize) {
            EXPECT_GE(size, asked);
        }
        // Rounding up costs at most about an eighth; the extra 1 allows for the integer division.
        // For 65 the bound is 73 + 1 = 74, and 72 is drawn.
        EXPECT_LE(size, asked * 9 / 8 + 1);
        drawn.insert(size);
    }
    // With those steps the range gives 4 sizes up to 32, 8 up to 64, 8 up to 128 and 4 up to 192,
    // which is 24 and exactly the bound.
    EXPECT_LE(drawn.size(), 8u * 3u) << "about three octaves from 25 to 192";
}

TEST_F(TextLayoutTest, TextLargerThanTheLargestRasterSizeDrawsMagnifiedGlyphs) {
    TextSettings settings;
    settings.fontSize = 400;
    // One pixel per unit makes the font size of 400 a request for 400 px, well above the largest
    // raster size.
    settings.pixelsPerUnit = 1;
    settings.box = {1000, 1000};
    layout.Build(*FontCache::Get(), "8", settings);
    ASSERT_EQ(layout.glyphs().size(), 1u);
    const GlyphImage& drawn = FontCache::Get()->Glyph(U'8', false, FontCache::MaxRasterSize);
    // The glyph comes from the largest raster and is stretched by 400 / MaxRasterSize, so its
    // placed height has to grow by the same factor.
    EXPECT_NEAR(layout.glyphs()[0].area.size.y, drawn.size.y * 400.0f / FontCache::MaxRasterSize, 0.01f);
}

} // namespace
} // namespace UITests
