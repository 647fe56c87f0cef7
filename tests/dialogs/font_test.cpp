// The font: the face fontconfig finds for "Arial", and text drawn on the headless device,
// where its glyph pixels land and how it is measured, aligned and cut.
#include "platform/d3dx10/font/font.h"

#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "headless_fixture.h"
#include "platform/d3dx10/font/font_face_match.h"

namespace {

constexpr D3DXCOLOR kWhite{1, 1, 1, 1};

TEST(FontFaceMatch, ArialFindsAMetricCompatibleFace) {
  FontFaceMatch match;
  // Arial itself need not be installed: Liberation Sans has the same character widths, so text
  // laid out for Arial keeps its size.
  ASSERT_EQ(MatchFontFace({"Arial", FW_BOLD, false, DEFAULT_PITCH | FF_DONTCARE}, &match), S_OK);
  EXPECT_EQ(match.family, "Liberation Sans");
  EXPECT_NE(match.file.find("LiberationSans-Bold"), std::string::npos) << match.file;
  EXPECT_FALSE(match.synthesizeBold) << "the bold face exists";
}

TEST(FontFaceMatch, AMissingFaceFallsBackToTheFamilyThePitchNames) {
  FontFaceMatch sans;
  FontFaceMatch mono;
  ASSERT_EQ(MatchFontFace({"No Such Face", FW_NORMAL, false, FF_SWISS}, &sans), S_OK);
  ASSERT_EQ(MatchFontFace({"No Such Face", FW_NORMAL, false, FIXED_PITCH | FF_MODERN}, &mono),
            S_OK);
  EXPECT_FALSE(sans.file.empty());
  // The two are only required to differ, because which fallback fonts are found depends on the
  // machine. The fixture below fixes the set of fonts and can check names.
  EXPECT_NE(sans.file, mono.file);
}

// A new machine's fontconfig: the system's configuration over the fonts the project installs
// (fonts-liberation) and no others, so that the generic families' aliases (DejaVu, Noto,
// Arial) name no installed face.
class OnlyTheProjectsFonts : public ::testing::Test {
 protected:
  void SetUp() override {
    FontFaceMatch started;  // fontconfig's own start, before its configuration is replaced
    ASSERT_EQ(MatchFontFace({"Arial", FW_NORMAL, false, DEFAULT_PITCH}, &started), S_OK);
    // The process id keeps test processes that run at the same time out of each other's folder.
    folder_ = std::filesystem::temp_directory_path() /
              ("orbital-fonts-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
    const std::filesystem::path file = folder_ / "fonts.conf";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before fontconfig parses it below.
    std::ofstream(file) << "<?xml version=\"1.0\"?>\n<fontconfig>\n"
                        << "<dir>/usr/share/fonts/truetype/liberation</dir>\n"
                        << "<cachedir>" << (folder_ / "cache").string() << "</cachedir>\n"
                        << "<include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
                        << "</fontconfig>\n";
    FcConfig* config = FcConfigCreate();
    ASSERT_TRUE(FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(file.c_str()), FcTrue));
    ASSERT_TRUE(FcConfigBuildFonts(config));
    // Takes a reference to the current configuration before it is replaced. Without it the
    // replacement could free the configuration that TearDown has to put back.
    system_ = FcConfigReference(nullptr);
    ASSERT_TRUE(FcConfigSetCurrent(config));
    FcConfigDestroy(config);  // the current configuration holds it
  }
  void TearDown() override {
    // Null when SetUp stopped before it saved the configuration; then only the folder is left to
    // remove.
    if (system_ != nullptr) {
      // Setting it as current comes before dropping the reference, so it stays alive throughout.
      // Later tests in the process then match against the system's fonts again.
      FcConfigSetCurrent(system_);
      FcConfigDestroy(system_);
    }
    std::filesystem::remove_all(folder_);
  }

 private:
  std::filesystem::path folder_;
  FcConfig* system_ = nullptr;
};

TEST_F(OnlyTheProjectsFonts, AMissingFaceFallsBackToAFaceOfTheFamilyThePitchNames) {
  struct Case {
    UINT pitchAndFamily;
    const char* family;
  };
  // The last case shows the precedence: a fixed pitch picks the monospaced face even when the
  // family bits ask for a sans serif. With no family named, sans serif is the fallback.
  const Case cases[] = {{DEFAULT_PITCH | FF_SWISS, "Liberation Sans"},
                        {DEFAULT_PITCH | FF_DONTCARE, "Liberation Sans"},
                        {DEFAULT_PITCH | FF_ROMAN, "Liberation Serif"},
                        {FIXED_PITCH | FF_MODERN, "Liberation Mono"},
                        {FIXED_PITCH | FF_SWISS, "Liberation Mono"}};
  for (const Case& c : cases) {
    FontFaceMatch match;
    ASSERT_EQ(MatchFontFace({"No Such Face", FW_NORMAL, false, c.pitchAndFamily}, &match), S_OK);
    EXPECT_EQ(match.family, c.family) << "pitch and family " << c.pitchAndFamily << ": " << match.file;
  }
}

// Gives each test a 200 x 64 image, a sprite batch and a bold font of cell height 15. Tests that
// need another font create and release it themselves.
class FontTest : public HeadlessTest {
 protected:
  FontTest() : HeadlessTest(200, 64) {}

  void SetUp() override {
    HeadlessTest::SetUp();
    ASSERT_EQ(D3DX10CreateSprite(device(), 64, &sprite_), S_OK);
    ASSERT_EQ(CreateFont(15, FW_BOLD, &font_), S_OK);
  }
  // The font and the sprite were made on the device, so they go before the base class cleans up.
  void TearDown() override {
    SafeRelease(font_);
    SafeRelease(sprite_);
    HeadlessTest::TearDown();
  }

  // A positive height is the cell height and a negative one the em height. The caller owns the
  // font and must release it.
  HRESULT CreateFont(INT height, UINT weight, ID3DX10Font** font) {
    return D3DX10CreateFontW(device(), height, 0, weight, 1, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                             u"Arial", font);
  }

  // Draws text in rect through the sprite batch and reads the pixels back.
  INT Draw(ID3DX10Font* font, const char16_t* text, RECT rect, UINT format) {
    // The sprite saves the device state at Begin and restores it at End.
    EXPECT_EQ(sprite_->Begin(D3DX10_SPRITE_SAVE_STATE), S_OK);
    // The -1 says that the text ends at its terminator. The rectangle is this function's own copy,
    // so the caller's stays as it was.
    const INT height = font->DrawTextW(sprite_, text, -1, &rect, format, kWhite);
    // Queued quads reach the image at End at the latest, so the pixels can be read only after it.
    // The image is not cleared here: a test that draws twice has to call Clear in between.
    EXPECT_EQ(sprite_->End(), S_OK);
    Read();
    return height;
  }

  // The smallest rectangle holding every clearly lit pixel (a glyph's antialiased edge
  // may touch the row below the cell faintly).
  RECT LitBounds() const {
    // Starts inside out, with left and top at the far edges and right and bottom at 0, so the
    // first lit pixel sets all four. With no lit pixel it stays that way, and right - left is
    // negative.
    RECT bounds{static_cast<LONG>(width_), static_cast<LONG>(height_), 0, 0};
    for (int y = 0; y < static_cast<int>(height_); ++y) {
      for (int x = 0; x < static_cast<int>(width_); ++x) {
        const Rgba pixel = Pixel(x, y);
        if (pixel.r <= 64 && pixel.g <= 64 && pixel.b <= 64) continue;
        // Right and bottom are one past the pixel, as in other rectangles: a single pixel at (3,
        // 5) gives {3, 5, 4, 6}.
        bounds = RECT{std::min<LONG>(bounds.left, x), std::min<LONG>(bounds.top, y),
                      std::max<LONG>(bounds.right, x + 1), std::max<LONG>(bounds.bottom, y + 1)};
      }
    }
    return bounds;
  }

  ID3DX10Sprite* sprite_ = nullptr;
  ID3DX10Font* font_ = nullptr;
};

TEST_F(FontTest, TextProducesGlyphPixelsInsideItsRectangle) {
  const RECT rect{10, 10, 190, 40};
  // The result is the height of the text, one line of 15, and not that of the 30-pixel rectangle
  // it is centred in.
  EXPECT_EQ(Draw(font_, u"Orbital 2s", rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE), 15);
  EXPECT_GT(Count(rect, IsBright), 60) << "solid glyph stems are white";
  EXPECT_EQ(CountOutside(rect, IsLit), 0);
}

TEST_F(FontTest, CalcRectMeasuresWithoutDrawing) {
  // Both start empty at (5, 7). Measuring keeps the left and top edges and moves right and bottom
  // out to fit the text.
  RECT shortText{5, 7, 5, 7};
  RECT longText{5, 7, 5, 7};
  EXPECT_EQ(font_->DrawTextW(nullptr, u"Toggle", -1, &shortText, DT_CALCRECT, kWhite), 15);
  font_->DrawTextW(nullptr, u"Toggle full screen", -1, &longText, DT_CALCRECT, kWhite);
  EXPECT_EQ(shortText.left, 5);
  EXPECT_EQ(shortText.bottom, 7 + 15) << "a cell height of 15 is the line height";
  EXPECT_GT(shortText.right, 5 + 30);
  EXPECT_GT(longText.right, shortText.right + 40);
  Read();
  EXPECT_EQ(CountEverywhere(IsLit), 0);
}

TEST_F(FontTest, DrawnTextFitsTheMeasuredRectangle) {
  RECT measured{20, 10, 20, 10};
  font_->DrawTextW(nullptr, u"Change device (F2)", -1, &measured, DT_CALCRECT, kWhite);
  // Drawn without clipping, so that text wider or taller than its measure would show outside
  // instead of being cut off.
  Draw(font_, u"Change device (F2)", measured, DT_NOCLIP);
  const RECT lit = LitBounds();
  EXPECT_GE(lit.left, measured.left - 1);
  EXPECT_LE(lit.right, measured.right + 1);
  EXPECT_GE(lit.top, measured.top);
  EXPECT_LE(lit.bottom, measured.bottom);
  // Guards the other direction: a measure far too large would pass the four checks above, so the
  // glyphs must fill more than three quarters of its width.
  EXPECT_GT(lit.right - lit.left, (measured.right - measured.left) * 3 / 4);
}

TEST_F(FontTest, CentredTextIsCentredBothWays) {
  const RECT rect{0, 0, 200, 64};
  // The word reads the same both ways and has no descenders, so the middle of its lit pixels is
  // close to the middle of the text.
  Draw(font_, u"HOH", rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  const RECT lit = LitBounds();
  EXPECT_NEAR((lit.left + lit.right) / 2.0, 100, 2);
  EXPECT_NEAR((lit.top + lit.bottom) / 2.0, 32, 3)
      << "capitals sit a little above the cell's middle";
}

TEST_F(FontTest, TextIsCutAtTheRectangleUnlessNoClip) {
  const RECT narrow{10, 10, 40, 40};
  // The rectangle is 30 pixels wide, far less than the text needs.
  Draw(font_, u"Toggle Rotaion Animation", narrow, DT_LEFT | DT_TOP);
  EXPECT_EQ(CountOutside(narrow, IsLit), 0);
  EXPECT_GT(Count(narrow, IsLit), 0);
  // Removes the first drawing, so the pixels counted next come from the unclipped one.
  Clear();
  Draw(font_, u"Toggle Rotaion Animation", narrow, DT_LEFT | DT_TOP | DT_NOCLIP);
  EXPECT_GT(CountOutside(narrow, IsLit), 0);
}

TEST_F(FontTest, LinesBreakAtNewlines) {
  const RECT rect{0, 0, 200, 64};
  // Two lines of 15 give a height of 30.
  EXPECT_EQ(Draw(font_, u"A\nB", rect, DT_LEFT), 30);
  const RECT lit = LitBounds();
  // One line is at most 15 high. From the top of the A to the foot of the B is a line step of 15
  // plus the height of a capital, so more than 23 needs both lines.
  EXPECT_GT(lit.bottom - lit.top, 15 + 8) << "two lines of capitals";
}

TEST_F(FontTest, BoldCoversMoreThanNormal) {
  ID3DX10Font* normal = nullptr;
  ASSERT_EQ(CreateFont(15, FW_NORMAL, &normal), S_OK);
  const RECT rect{0, 0, 200, 64};
  Draw(normal, u"Hydrogen", rect, DT_LEFT);
  const int normalPixels = CountEverywhere(IsBright);
  Clear();
  Draw(font_, u"Hydrogen", rect, DT_LEFT);
  // Asks for at least a fifth more bright pixels, so that small differences in antialiasing cannot
  // pass for a bold face.
  EXPECT_GT(CountEverywhere(IsBright), normalPixels + normalPixels / 5);
  SafeRelease(normal);
}

TEST_F(FontTest, ANegativeHeightIsTheEmHeight) {
  // The same number as an em is larger than as a cell (ascent plus descent exceed an em).
  ID3DX10Font* em = nullptr;
  ASSERT_EQ(CreateFont(-15, FW_BOLD, &em), S_OK);
  RECT byCell{0, 0, 0, 0};
  RECT byEm{0, 0, 0, 0};
  font_->DrawTextW(nullptr, u"Hydrogen", -1, &byCell, DT_CALCRECT, kWhite);
  em->DrawTextW(nullptr, u"Hydrogen", -1, &byEm, DT_CALCRECT, kWhite);
  EXPECT_GT(byEm.bottom, byCell.bottom);
  EXPECT_GT(byEm.right, byCell.right);
  SafeRelease(em);
}

TEST_F(FontTest, WithoutASpriteTheFontDrawsAtOnceAndRestoresTheState) {
  // A point list cannot draw glyph quads, so the font has to change the topology, and the check at
  // the end shows that it put it back.
  device()->IASetPrimitiveTopology(D3D10_PRIMITIVE_TOPOLOGY_POINTLIST);
  RECT rect{10, 10, 190, 40};
  EXPECT_EQ(font_->DrawTextW(nullptr, u"Kelvorn", -1, &rect, DT_LEFT, kWhite), 15);
  Read();
  EXPECT_GT(Count(rect, IsBright), 30);
  D3D10_PRIMITIVE_TOPOLOGY topology = D3D10_PRIMITIVE_TOPOLOGY_UNDEFINED;
  device()->IAGetPrimitiveTopology(&topology);
  EXPECT_EQ(topology, D3D10_PRIMITIVE_TOPOLOGY_POINTLIST);
}

TEST_F(FontTest, BadArgumentsDrawNothingAndReturnZero) {
  RECT rect{0, 0, 100, 20};
  // The sprite exists, but Begin was not called on it. The calls after it pass a format the font
  // refuses, no text and no rectangle, and each returns 0 as the height drawn.
  EXPECT_EQ(font_->DrawTextW(sprite_, u"closed batch", -1, &rect, DT_LEFT, kWhite), 0);
  EXPECT_EQ(font_->DrawTextW(nullptr, u"word break", -1, &rect, 0x0010, kWhite), 0);
  EXPECT_EQ(font_->DrawTextW(nullptr, nullptr, -1, &rect, DT_LEFT, kWhite), 0);
  EXPECT_EQ(font_->DrawTextW(nullptr, u"text", -1, nullptr, DT_LEFT, kWhite), 0);
  Read();
  EXPECT_EQ(CountEverywhere(IsLit), 0);
  ID3DX10Font* none = nullptr;
  EXPECT_EQ(D3DX10CreateFontW(nullptr, 15, 0, FW_BOLD, 1, FALSE, DEFAULT_CHARSET,
                              OUT_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, u"Arial", &none),
            E_INVALIDARG);
  // A failed creation must leave the caller's pointer null, so that there is nothing to release.
  EXPECT_EQ(none, nullptr);
}

TEST_F(FontTest, ACountDrawsOnlyThatManyCodeUnits) {
  RECT all{0, 0, 0, 0};
  RECT part{0, 0, 0, 0};
  font_->DrawTextW(nullptr, u"WWWW", -1, &all, DT_CALCRECT, kWhite);
  font_->DrawTextW(nullptr, u"WWWW", 2, &part, DT_CALCRECT, kWhite);
  // All four letters are the same and advance equally, so two of them measure exactly half of
  // four.
  EXPECT_EQ(part.right * 2, all.right);
}

// Keeps the textures of the quads it is given instead of drawing them.
struct TextureRecordingSprite : ID3DX10Sprite {
  // The object lives on the stack of the test, so the counts are fixed and a Release must not
  // delete it.
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT Begin(UINT) override { return S_OK; }
  HRESULT DrawSpritesBuffered(const SpriteQuad* quads, UINT count) override {
    // The set drops repeats, so its size is the number of different textures however many glyphs
    // were drawn. The pointers are kept without a reference.
    for (UINT i = 0; i < count; ++i) textures.insert(quads[i].texture);
    return S_OK;
  }
  HRESULT Flush() override { return S_OK; }
  HRESULT End() override { return S_OK; }
  HRESULT GetDevice(ID3D10Device**) override { return E_NOTIMPL; }

  std::set<ID3D10ShaderResourceView*> textures;
};

// So that a batch of text in several fonts is one draw.
TEST_F(FontTest, TheFontsOfADevicePutTheirGlyphsOnTheSamePage) {
  ID3DX10Font* narrow = nullptr;
  // Another face, height and weight than the fixture's font, so the two share no glyph images,
  // only possibly the page that holds them.
  ASSERT_EQ(D3DX10CreateFontW(device(), 14, 0, FW_NORMAL, 1, FALSE, DEFAULT_CHARSET,
                              OUT_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                              u"Arial Narrow", &narrow),
            S_OK);
  TextureRecordingSprite recorder;
  RECT rect{0, 0, 200, 64};
  font_->DrawTextW(&recorder, u"Toggle full screen", -1, &rect, DT_LEFT, kWhite);
  narrow->DrawTextW(&recorder, u"Toggle Rotaion Animation", -1, &rect, DT_LEFT, kWhite);
  SafeRelease(narrow);
  ASSERT_EQ(recorder.textures.size(), 1u);
  // A set holding just a null pointer would also have size one, so the page is checked as well.
  EXPECT_NE(*recorder.textures.begin(), nullptr);
}

}  // namespace
