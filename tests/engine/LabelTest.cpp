/*
 * Checks text labels in two ways: by the size they report and by the pixels they draw. Bitmap-font
 * tests use a tiny hand-written font, so widths and glyph positions can be worked out exactly.
 * TrueType tests use a copy of an installed font, so they compare sizes with each other or allow a
 * tolerance, and skip when the font is absent. Drawing tests build a small tree, draw it offscreen
 * and read back single points in design coordinates. Two tests need no fixture and call the font
 * parser and the UTF-8 decoder directly.
 */
#include "RenderTestSupport.h"

#include "engine/render/Label.h"

#include <filesystem>

namespace engine::testing {
namespace {

// Doubles as the sign that the font package is installed: SetUp copies this file only if it
// exists, and the TrueType tests skip when it or the copy is missing.
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class LabelTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The cache is shared by the whole process, so a font loaded under the same name by an
        // earlier test could otherwise be used here. TearDown purges it again for the tests that
        // follow.
        BitmapFont::purgeCache();
        // Atlas 8 × 8: 'A' is the red left half, 'B' the blue right half.
        ASSERT_TRUE(writePng(path("font.png"), 8, 8, [](int x, int) { return x < 4 ? kRed : kBlue; }));
        // Both letters are 4 wide but advance by 5, which leaves a gap of 1 that the kerning of −1
        // closes in "AB". '?' is left out on purpose, for the missing-character check.
        writeText(path("font.fnt"),
                  "info face=\"Tiny\" size=8 scale=1\n"
                  "common lineHeight=8 base=8 pages=1\n"
                  "page id=0 file=\"font.png\"\n"
                  "char id=65 x=0 y=0 width=4 height=8 xoffset=0 yoffset=0 xadvance=5 page=0\n"
                  "char id=66 x=4 y=0 width=4 height=8 xoffset=0 yoffset=0 xadvance=5 page=0\n"
                  "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=3 page=0\n"
                  "kerning first=65 second=66 amount=-1\n");
        if (std::filesystem::exists(kDejaVu)) std::filesystem::copy_file(kDejaVu, path("text.ttf"));
    }
    void TearDown() override {
        BitmapFont::purgeCache();
        RenderTest::TearDown();
    }
};

TEST_F(LabelTest, BitmapFontSizeLinesKerningAndMissingCharacters) {
    Label* label = Label::createWithBMFont("font.fnt", "AB");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getKind(), Label::Kind::BitmapFont);
    // 5 + 5 advance with a kerning of −1 between A and B; one line of 8.
    EXPECT_EQ(label->getContentSize(), Size(9, 8));
    // The width also shows that the skipped character does not part the pair: 5 + 5 − 1 = 9, where
    // losing the kerning would give 10.
    label->setString("A?B"); // '?' is not in the font: no glyph, no advance
    EXPECT_EQ(label->getContentSize(), Size(9, 8));
    label->setString("AB\nA");
    // The widest line sets the width, 9 for "AB" against 5 for "A", and two lines of 8 make the
    // height.
    EXPECT_EQ(label->getContentSize(), Size(9, 16));
    EXPECT_EQ(label->getStringNumLines(), 2);
    // Font size N means a line height of 4 N units: everything scales by 4 × 2 / 8.
    label->setBMFontSize(2);
    // Size 2 asks for a line height of 4 × 2 = 8, the font's own, so the factor is 1 and "AB"
    // keeps its 9 × 8.
    EXPECT_EQ(label->getLineHeight(), 8.0f);
    label->setString("AB");
    EXPECT_EQ(label->getContentSize(), Size(9, 8));
    label->setBMFontSize(4);
    // Size 4 gives a line height of 16 and a factor of 2, so 9 × 8 becomes 18 × 16.
    EXPECT_EQ(label->getContentSize(), Size(18, 16));
    EXPECT_EQ(Label::createWithBMFont("missing.fnt", "AB"), nullptr);
}

TEST_F(LabelTest, BitmapFontLabelDrawsItsGlyphsAligned) {
    OffscreenRenderer renderer(64, 64);
    Node* root = Node::create();
    Label* label = Label::createWithBMFont("font.fnt", "AB\nB", TextHAlignment::Center);
    ASSERT_NE(label, nullptr);
    // With the anchor in the lower left corner, glyph positions can be added straight to the
    // label's position.
    label->setAnchorPoint(Vec2{0, 0});
    label->setPosition(10, 10); // box 10…19 × 10…26
    root->addChild(label);
    drawTree(renderer, root);
    // y grows upwards, so the first line fills 18 to 26 and the second 10 to 18; the reads at 22
    // and 14 hit their middles. On the top line A covers x 10 to 14 and B, after the kerned
    // advance of 4, x 14 to 18.
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(12, 22), kRed));  // A, top line
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(16, 22), kBlue)); // B after the kerned advance
    // The one-glyph line is centred: B starts at (9 − 5) / 2 = 2.
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(11.5f, 14), kBlack));
    // Centred, this B covers x 12 to 16. Aligned left it would cover 10 to 14 and the black read
    // at 11.5 would turn blue.
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(13, 14), kBlue));
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(30, 14), kBlack));
}

TEST(BitmapFontParse, ReadsRecordsAndRejectsFontsWithoutMetrics) {
    EXPECT_FALSE(parseBitmapFont(""));
    EXPECT_FALSE(parseBitmapFont("common lineHeight=0 base=0\npage id=0 file=\"a.png\"")); // no line height
    EXPECT_FALSE(parseBitmapFont("common lineHeight=10 base=8\n"));                        // no page
    // The lines end in CRLF and the quoted names hold spaces, so neither may leak into the values
    // or split them.
    const auto font =
        parseBitmapFont("info face=\"Two Words\" size=64 scale=2\r\n"
                        "common lineHeight=80 base=64 pages=1\r\n"
                        "page id=0 file=\"atlas one.png\"\r\n"
                        "char id=233 x=1 y=2 width=3 height=4 xoffset=-1 yoffset=5 xadvance=6 page=0\r\n"
                        "char id=-5 x=0 y=0 width=1 height=1\r\n"
                        "char id=66 x=zz y=0 width=-1 height=1\r\n"
                        "kerning first=65 second=86 amount=-3\r\n");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->face, "Two Words");
    EXPECT_EQ(font->scale, 2.0f);
    EXPECT_EQ(font->lineHeight, 80);
    EXPECT_EQ(font->pages.at(0), "atlas one.png");
    // Only id 233 survives: −5 is no character code, and the record for 66 has an unreadable x and
    // a negative width. A bad record is dropped without refusing the whole font.
    ASSERT_EQ(font->glyphs.size(), 1u);
    const BitmapGlyph& e = font->glyphs.at(233);
    EXPECT_EQ(e.xOffset, -1);
    EXPECT_EQ(e.xAdvance, 6);
    // The pair is kept although the font has no glyph for 65 or 86.
    EXPECT_EQ(font->kerning.at({65, 86}), -3);
}

TEST(Utf8, DecodesAndReplacesMalformedBytes) {
    EXPECT_EQ(decodeUtf8("a\xC3\xA9\xE2\x82\xAC"), U"a\u00E9\u20AC");
    // The literal is split because a hex escape takes every hex digit after it: "\xFFb" would be
    // read as one escape.
    EXPECT_EQ(decodeUtf8("\xFF"
                         "b"),
              U"\uFFFD"
              U"b");
    // The result has one replacement for each byte of the broken sequence, not one for the
    // sequence.
    EXPECT_EQ(decodeUtf8("\xE2\x82"), U"\uFFFD\uFFFD"); // cut short
    // Forms a strict decoder refuses: each byte of them becomes one replacement character.
    EXPECT_EQ(decodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD");                 // overlong "/"
    // These bytes would decode to U+D800, the first surrogate, which no UTF-8 text may contain.
    EXPECT_EQ(decodeUtf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");        // a UTF-16 surrogate
    // F5 puts 5 above 18 further bits, which gives 0x140000, beyond the last code point.
    EXPECT_EQ(decodeUtf8("\xF5\x80\x80\x80"), U"\uFFFD\uFFFD\uFFFD\uFFFD"); // past U+10FFFF
    EXPECT_EQ(decodeUtf8("\xF0\x9F\x8D\x80"), U"\U0001F340");             // a real 4-byte character
}

TEST_F(LabelTest, TrueTypeContentSizeFollowsTextLinesAndBox) {
    if (!std::filesystem::exists(path("text.ttf"))) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    Label* label = Label::createWithTTF("A", "text.ttf", 20);
    ASSERT_NE(label, nullptr);
    const Size one = label->getContentSize();
    EXPECT_GT(one.width, 5);
    EXPECT_GT(one.height, 15);
    label->setString("AAAA");
    const Size four = label->getContentSize();
    // The bound is three widths rather than exactly four, which leaves room for rounding and for
    // space around the glyphs.
    EXPECT_GT(four.width, 3 * one.width);
    EXPECT_EQ(four.height, one.height);
    label->setString("AAAA\nA");
    // The short second line must not change the width, which belongs to the longest line.
    EXPECT_EQ(label->getContentSize().width, four.width);
    EXPECT_GT(label->getContentSize().height, 1.8f * one.height);
    // A fixed width wraps the words and is the label's width.
    label->setString("one two three four");
    label->setDimensions(60, 0);
    EXPECT_EQ(label->getContentSize().width, 60);
    EXPECT_GE(label->getStringNumLines(), 2);
    // Size does not depend on how dense the output is.
    Director::getInstance().setContentScaleFactor(2.0f);
    // Created after the scale factor was set, so its text is prepared for the denser output while
    // its size is still in design units.
    Label* dense = Label::createWithTTF("AAAA", "text.ttf", 20);
    EXPECT_NEAR(dense->getContentSize().width, four.width, 2.0f);
    EXPECT_EQ(Label::createWithTTF("A", "missing.ttf", 20), nullptr);
}

TEST_F(LabelTest, TrueTypeLabelDrawsColourAndOutline) {
    if (!std::filesystem::exists(path("text.ttf"))) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    OffscreenRenderer renderer(128, 64);
    Node* root = Node::create();
    // The glyph is a filled square, so the label's centre lies inside it and must show the text
    // colour.
    Label* label = Label::createWithTTF("\xE2\x96\xA0", "text.ttf", 40); // a black square glyph
    ASSERT_NE(label, nullptr);
    label->setTextColor(Color4B{0, 255, 0, 255});
    label->setPosition(32, 32);
    root->addChild(label);
    Label* outlined = Label::createWithTTF("\xE2\x96\xA0", "text.ttf", 40);
    outlined->setTextColor(Color4B{0, 255, 0, 255});
    outlined->enableOutline(Color4B{255, 0, 0, 255}, 3);
    outlined->setPosition(96, 32);
    root->addChild(outlined);
    // An outline of 3 on both sides adds 6; asking for more than 4 allows for rounding.
    EXPECT_GT(outlined->getContentSize().width, label->getContentSize().width + 4);
    drawTree(renderer, root);
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(32, 32), kGreen, 16));
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(96, 32), kGreen, 16));
    // Somewhere left of the outlined square's glyph the outline shows.
    bool sawOutline = false;
    // The exact place of the outline depends on the font, so the scan goes from the label's left
    // edge to its centre in half units and accepts one reddish point.
    for (float x = 96 - outlined->getContentSize().width / 2; x < 96; x += 0.5f)
        sawOutline = sawOutline || nearColor(renderer.readDesignPixel(x, 32), kRed, 40);
    EXPECT_TRUE(sawOutline);
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(64, 60), kBlack));
}

TEST_F(LabelTest, TrueTypeRendersAtTheOutputDensity) {
    if (!std::filesystem::exists(path("text.ttf"))) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    Label* label = Label::createWithTTF("Sharp", "text.ttf", 20);
    ASSERT_NE(label, nullptr);
    label->setPosition(40, 20);
    const Size size = label->getContentSize();
    OffscreenRenderer small(80, 40);
    // The texture is looked at only after drawing, because the density it is rendered for comes
    // from the renderer. Here one design unit is one pixel, so its width is close to the content
    // width.
    drawTree(small, label);
    ASSERT_NE(label->getRenderedTexture(), nullptr);
    EXPECT_NEAR(label->getRenderedTexture()->getPixelsWide(), size.width, 2);
    // The same design frame on a window three times as dense: the text is rendered again, finer.
    OffscreenRenderer large(240, 120);
    // The 80 × 40 design area fills 240 × 120 pixels, 3 per unit. The expected texture width and
    // the tolerance grow by the same factor, from 2 to 6.
    large.setViewport(Size(80, 40), 0, 0, 240, 120);
    drawTree(large, label);
    EXPECT_NEAR(label->getRenderedTexture()->getPixelsWide(), 3 * size.width, 6);
    EXPECT_EQ(label->getContentSize(), size); // the layout does not change
}

TEST_F(LabelTest, SystemFontFallsBackToDejaVuOrASetting) {
    if (!std::filesystem::exists(kDejaVu)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    Label* label = Label::createWithSystemFont("Hello", "Arial", 24);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getKind(), Label::Kind::SystemFont);
    EXPECT_GT(label->getContentSize().width, 30);
    EXPECT_NE(Label::getSystemFontPath(true).find("Bold"), std::string::npos);
    // The path is a setting of the class, not of one label, so it would stay in force for later
    // tests if it were not changed again at the end.
    Label::setSystemFontPath(path("text.ttf"));
    EXPECT_EQ(Label::getSystemFontPath(), path("text.ttf"));
    Label::setSystemFontPath("");
}

} // namespace
} // namespace engine::testing
