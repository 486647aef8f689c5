// The tutorial's speech bubbles on the recording drawing layer and audio: sizing to the
// text, the frame's geometry, the bobbing arrow, the fades and the voice-over, tick by
// tick (one tick is 5 ms).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "campaign/play_shell_hook.h"
#include "campaign/tutorial_bubble.h"
#include "campaign_fixture.h"
#include "dize/line_position.h"
#include "dize/objects/map_object.h"
#include "framework/game_sound.h"
#include "framework/logic_clock.h"
#include "platform/core/errors.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/pixmap.h"
#include "studio/glow.h"
#include "studio/picture_slots.h"
#include "tests/support/silent_wave.h"
#include "tests/widgets/widget_fixture.h"

namespace {

using Drawn = wtest::RecordingGraphics::Drawn;

// The recording audio whose speech channel plays from a cue until it is stopped.
class SpeechAudio : public wtest::RecordingAudio {
public:
    // Keeps the base class's record of cues, which the tests count, and adds the notion of a
    // channel that is busy.
    void Cue(plat::Channel& channel, const plat::SoundPtr& sound) override {
        RecordingAudio::Cue(channel, sound);
        playing = &channel;
    }
    // Counts every call, but frees the speech channel only when that very channel is stopped. The
    // sound has no natural end here, so a stop has to come from the code under test.
    void Stop(plat::Channel& channel) override {
        ++stops;
        if (playing == &channel) playing = nullptr;
    }
    bool Playing(plat::Channel& channel) override { return playing == &channel; }
    // Used for comparison alone; the channel belongs to others.
    const plat::Channel* playing = nullptr;
    int stops = 0;
};

// Seventeen glyphs of a font whose printable ASCII glyphs all advance 11 pixels.
const String kWide = u"BBBBBBBBBBBBBBBBB";

class BubbleTest : public camptest::CampaignTest {
protected:
    // Replaces the platform's graphics and audio with recording ones and prepares a font, a
    // voice-over file and the frame pictures. The raw pointers are taken before the unique
    // pointers are moved, because ownership passes to the platform and the tests still need to
    // read the records.
    void SetUp() override {
        CampaignTest::SetUp();
        auto recording = std::make_unique<wtest::RecordingGraphics>();
        graphics = recording.get();
        plat::Platform().graphics = std::move(recording);
        Game->FullScreen = 0;
        Game->GraphicsCreate();
        auto speech = std::make_unique<SpeechAudio>();
        audio = speech.get();
        plat::Platform().audio = std::move(speech);
        Game->SpeechChannel = plat::AllocChannel();
        Game->Speech = 1;
        Game->SpeechPath = dir.P("speech/");
        dir.Write("speech/hello.wav", bwdtest::SilentWave());
        // Fixes the time step at one unit per tick, so that tick counts in the tests translate
        // directly into milliseconds.
        Delta = 1.0f;
        font = Font();
        imgs = plat::New<TImages>();
        // The picture sizes set the geometry. Edge pieces are 6 px along the side they repeat on,
        // so a bubble's width and height are counted in cells of 6, while the corners are 8 by 12.
        const struct {
            QMImageRef TImages::*slot;
            const char16_t* name;
            int w, h;
        } frame[] = {
            {&TImages::bubbleTopLeft, u"bubbletopleft", 8, 12},
            {&TImages::bubbleTopRight, u"bubbletopright", 8, 12},
            {&TImages::bubbleBottomLeft, u"bubblebottomleft", 8, 12},
            {&TImages::bubbleBottomRight, u"bubblebottomright", 8, 12},
            {&TImages::bubbleTop, u"bubbletop", 6, 10},
            {&TImages::bubbleBottom, u"bubblebottom", 6, 10},
            {&TImages::bubbleLeft, u"bubbleleft", 8, 6},
            {&TImages::bubbleRight, u"bubbleright", 8, 6},
            {&TImages::arrowUp, u"arrowup", 36, 40},
            {&TImages::arrowDown, u"arrowdown", 36, 40},
        };
        for (const auto& f : frame) {
            // Filled with opaque white, so the pictures have visible content whatever the new
            // pixmap holds.
            auto pixmap = plat::CreatePixmap(f.w, f.h);
            pixmap->ClearPixels(0xFFFFFFFFu);
            (*imgs).*f.slot = imdb->AddAndLoadFromTImage(plat::LoadImage(pixmap, 0), f.name, 0, 1);
        }
    }
    // Pictures and font are released before the base class takes down what they were loaded
    // through.
    void TearDown() override {
        imgs.reset();
        font.reset();
        // A case that lends the font to the script reader, left by a failed assertion.
        BitMapFont20.reset();
        CampaignTest::TearDown();
    }
    // Writes a one-page font to the test folder and loads it. Every character from 32 to 126 uses
    // the same 11 by 20 area and advances 11, so a line's width is its length times 11, and the
    // line height is 24.
    TBitmapFontRef Font() {
        std::filesystem::create_directories(dir.S("fonts"));
        plat::SavePixmapPNG(plat::CreatePixmap(16, 64), dir.P("fonts/wide.png"));
        std::string text =
            "info face=\"Wide\"\ncommon lineHeight=24 base=18 scaleW=16   scaleH=64   pages=1\n"
            "chars count=95\n";
        for (int c = 32; c < 127; ++c) {
            char line[160];
            std::snprintf(line, sizeof line,
                          "char id=%-5d x=0    y=0    width=11  height=20  xoffset=0   "
                          "yoffset=0   xadvance=11  page=0\n",
                          c);
            text += line;
        }
        dir.Write("fonts/wide.fnt", text);
        return TBitmapFont::Create(dir.P("fonts/wide"), -1, 1, 0, u".png");
    }
    // A bubble at (300, 200) with the script's width 1 and height code 2's 56.
    std::shared_ptr<TTutorialBubble> Bubble(const String& text, int arrowLocation = 0,
                                            int arrowPosition = 0, const String& vo = u"") {
        // The width of 1 gets replaced by the measured text in most tests, so passing it does not
        // make a bubble one pixel wide.
        auto b = std::make_shared<TTutorialBubble>();
        b->Init(text, 300, 200, font, arrowLocation, arrowPosition, 1, 56, vo);
        return b;
    }
    // Clears the record first, so the result holds one frame. The record itself also stays filled,
    // and Centres reads from it afterwards.
    std::vector<Drawn> DrawOf(TTutorialBubble& b) {
        graphics->drawn.clear();
        b.Draw();
        return graphics->drawn;
    }
    // One Logic call is one tick of 5 ms, so 100 ticks cover a fade and 200 one way of the arrow.
    static void Ticks(TTutorialBubble& b, int n) {
        for (int i = 0; i < n; ++i) b.Logic();
    }
    // The centre of each draw of a frame picture.
    std::vector<std::pair<float, float>> Centres(const QMImageRef& slot) const {
        // Turns the recorded top-left corner and size into a centre, which makes pictures of
        // different sizes comparable. It covers what was recorded since the last clearing, so
        // DrawOf has to run first.
        std::vector<std::pair<float, float>> out;
        for (const auto& d : graphics->Of(slot->image->image))
            out.emplace_back(d.x + d.w / 2, d.y + d.h / 2);
        return out;
    }
    int Cues() const { return static_cast<int>(audio->cued.size()); }

    // Not owned: the platform holds the object, and the pointer is valid as long as that one stays
    // installed.
    wtest::RecordingGraphics* graphics = nullptr;
    SpeechAudio* audio = nullptr;
    TBitmapFontRef font;
};

// The width is the longest line plus 10: 17 * 11 + 10 = 197, and 4 * 11 + 10 = 54. The height goes
// by the number of lines: 34, 56, 84, 104 and 132 for one to five, and 56 for the seven-line case.
// The cell counts are whole sixths of that, so 197 gives 32 and 56 gives 9.
TEST_F(BubbleTest, ABubbleTakesTheSizeOfItsText) {
    const String seven = u"B\nB\nB\nB\nB\nB\nB";
    const struct {
        String text;
        float sizeX, sizeY;  // what the script gives
        // False passes no font, so nothing can be measured and the script's size has to stay, as
        // in the last row.
        bool withFont;
        float wantX, wantY;
        int cellsAcross, cellsDown;
    } cases[] = {
        {kWide + u"\nBBBB", 1, 84, true, 197, 56, 32, 9},
        {u"BBBB", 1, 56, true, 54, 34, 9, 5},
        {u"B\nB\nB", 1, 56, true, 21, 84, 3, 14},
        {u"B\nB\nB\nB", 1, 56, true, 21, 104, 3, 17},
        {u"B\nB\nB\nB\nB", 1, 56, true, 21, 132, 3, 22},
        {seven, 1, 34, true, 21, 56, 3, 9},
        // A CR before the LF is no glyph; a final LF gives no empty last line.
        {u"BBB\r\nBB\n", 1, 56, true, 43, 56, 7, 9},
        // A width of 0 is kept: nothing across, so nothing is drawn.
        {kWide, 0, 84, true, 0, 84, 0, 14},
        // No text: no lines, the script's size stays.
        {u"", 1, 84, true, 1, 84, 0, 14},
        // Lines of no width keep the script's width but take the lines' height.
        {u"\n", 160, 132, true, 160, 34, 26, 5},
        {kWide, 160, 104, false, 160, 104, 26, 17},
    };
    for (const auto& c : cases) {
        TTutorialBubble b;
        b.Init(c.text, 300, 200, c.withFont ? font : nullptr, 0, 0, c.sizeX, c.sizeY, u"");
        const std::string label = plat::ToUtf8(c.text);
        EXPECT_EQ(b.SizeX, c.wantX) << label;
        EXPECT_EQ(b.SizeY, c.wantY) << label;
        EXPECT_EQ(b.CountHorizontal, c.cellsAcross) << label;
        EXPECT_EQ(b.CountVertical, c.cellsDown) << label;
    }
}

// The box is drawn to whole cells and not to the measured size: 32 * 6 = 192 by 9 * 6 = 54,
// although the text asked for 197 by 56. Otherwise the box and its frame pieces would not end at
// the same place.
TEST_F(BubbleTest, TheBoxItsFrameAndItsTextStandWhereTheCellsSay) {
    auto b = Bubble(kWide + u"\nBBBB");
    const auto drawn = DrawOf(*b);
    const auto rects = graphics->Rects();
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(std::vector<float>({rects[0].x, rects[0].y, rects[0].w, rects[0].h}),
              std::vector<float>({300, 200, 192, 54}));
    EXPECT_EQ(std::vector<int>({rects[0].r, rects[0].g, rects[0].b}),
              std::vector<int>({255, 255, 255}));
    using Points = std::vector<std::pair<float, float>>;
    // The corners sit 4 px outside the box on both axes: 300 - 4 = 296 on the left, 300 + 192 + 4
    // = 496 on the right, and 200 + 54 + 4 = 258 at the bottom.
    EXPECT_EQ(Centres(imgs->bubbleTopLeft), (Points{{296, 196}}));
    EXPECT_EQ(Centres(imgs->bubbleTopRight), (Points{{496, 196}}));
    EXPECT_EQ(Centres(imgs->bubbleBottomLeft), (Points{{296, 258}}));
    EXPECT_EQ(Centres(imgs->bubbleBottomRight), (Points{{496, 258}}));
    const auto top = Centres(imgs->bubbleTop), bottom = Centres(imgs->bubbleBottom);
    ASSERT_EQ(top.size(), 32u);
    ASSERT_EQ(bottom.size(), 32u);
    // The first top piece is centred on its cell, 300 + 3, and 5 px above the box, half its height
    // of 10. Each further piece is 6 px to the right.
    EXPECT_EQ(top.front(), std::make_pair(303.0f, 195.0f));
    EXPECT_EQ(top.back(), std::make_pair(303.0f + 31 * 6, 195.0f));
    EXPECT_EQ(bottom.back(), std::make_pair(303.0f + 31 * 6, 259.0f));
    const auto left = Centres(imgs->bubbleLeft), right = Centres(imgs->bubbleRight);
    ASSERT_EQ(left.size(), 9u);
    ASSERT_EQ(right.size(), 9u);
    EXPECT_EQ(left.front(), std::make_pair(296.0f, 203.0f));
    EXPECT_EQ(right.back(), std::make_pair(496.0f, 203.0f + 8 * 6));
    EXPECT_TRUE(Centres(imgs->arrowUp).empty());
    // The text in black, its first line 1 px below the box's top, the second 25 below.
    std::vector<Drawn> glyphs;
    // Black separates the glyphs from the frame pictures, which are drawn in white. Seventeen plus
    // four letters make 21, and the line break draws nothing.
    for (const auto& d : drawn)
        if (d.frame && d.r == 0 && d.g == 0 && d.b == 0) glyphs.push_back(d);
    ASSERT_EQ(glyphs.size(), 21u);
    EXPECT_EQ(glyphs.front().x, 300);
    EXPECT_EQ(glyphs.front().y, 201);
    EXPECT_EQ(glyphs.back().y, 226);
    EXPECT_EQ(drawn.back().r, 0) << "the text is drawn last";
    int r = 0, g = 0, bl = 0;
    // The colour is global drawing state, so one left black would tint whatever is drawn next.
    plat::GetColor(r, g, bl);
    EXPECT_EQ(r + g + bl, 3 * 255) << "white again after it";
}

TEST_F(BubbleTest, ABubbleWithoutWidthOrTextDrawsNothingYetFadesAndSpeaks) {
    for (const String& text : {String(u""), kWide}) {
        TTutorialBubble b;
        // Covers both ways of having no cells across: an empty text that keeps the width of 1, and
        // a script width of 0. An arrow is asked for as well, to show that it is left out together
        // with the box.
        b.Init(text, 300, 200, font, 1, 4, text.empty() ? 1.0f : 0.0f, 56, u"hello.wav");
        b.FadeIn();
        // The count carries over from the first round of the loop, so the check compares with the
        // value before this bubble's fade.
        const int cues = Cues();
        for (int i = 0; i < 100; ++i) {
            EXPECT_TRUE(DrawOf(b).empty());
            b.Logic();
        }
        EXPECT_EQ(Cues(), cues + 1) << "its voice-over plays";
        b.FadeOut();
        // One hundred ticks are the full 500 ms. The fade has to finish without anything drawn, or
        // a step waiting for it would not end.
        Ticks(b, 100);
        EXPECT_EQ(b.HasFadedOut, 1);
    }
}

TEST_F(BubbleTest, AScriptWidthFarBeyondTheScreenDrawsOnlyTheEdgeThatShows) {
    // Lines of no width keep the script's width: the largest a script can give.
    TTutorialBubble b;
    // The single line has no width, so the script's value is kept and gives over 300 million
    // cells. Drawing has to skip the cells off the screen instead of walking through them, or a
    // frame would not finish in reasonable time.
    b.Init(u"\n", -30, 200, font, 0, 0, 2147483647.0f, 56, u"");
    ASSERT_GT(b.CountHorizontal, 300000000);
    DrawOf(b);
    const auto top = Centres(imgs->bubbleTop);
    ASSERT_FALSE(top.empty());
    // A screen of 1024 px holds about 170 cells of 6; the allowance of 4 covers pieces that are
    // partly visible at the edges.
    EXPECT_LT(top.size(), 1024u / 6 + 4);
    EXPECT_LE(top.front().first, 0.0f) << "from the screen's left edge";
    EXPECT_GE(top.back().first, 1024.0f) << "to its right edge";
    EXPECT_EQ(Centres(imgs->bubbleBottom).size(), top.size());
    // One line is 34 px high, which gives 5 cells, and the box lies fully within the screen's
    // height.
    EXPECT_EQ(Centres(imgs->bubbleLeft).size(), 5u) << "a one-line box, all of it";
}

TEST_F(BubbleTest, AScriptsPlacesAndSizesStayWithinAScreenOfTheScreen) {
    // ReadScript looks up texts and the font through these globals, so they have to be set before
    // it runs.
    TutorialText = camptest::TextTable("[TEXT]\nHi\nHello\n");
    BitMapFont20 = font;
    const struct {
        std::string fields;  // x, y, arrow location and position, width
        float x, y;
        int arrowPosition;
        float width;  // the script's width, kept by a bubble without text
    } cases[] = {
        {"2147483647,560,1,2147483647,2147483647", 1024, 560, 170, 1024},
        {"-2147483648,-2147483648,2,-2147483648,-2147483648", -1024, -768, -170, -1024},
        {"99999,99999,2,171,1025", 1024, 768, 170, 1024},
        {"-5,700,1,46,0", -5, 700, 46, 0},  // within: as written
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        const std::string f = c.fields;
        // Finds the second comma, which separates x and y from the arrow and width fields. The
        // text and one more field go between the two halves in a script line.
        const size_t at = f.find(',', f.find(',') + 1);
        TTutorial t;
        // The same numbers are read twice: once with a text, for the bubble that is drawn, and
        // once with None, because a bubble with text would replace the script's width by the
        // measured one.
        t.ReadScript(*camptest::StreamOf(
            "OBJECT=a,," + f.substr(0, at) + ",Hi,20," + f.substr(at + 1) + ",1,,end\n" +
            "OBJECT=b,," + f.substr(0, at) + ",None,20," + f.substr(at + 1) + ",1,,end\n"));
        ASSERT_EQ(t.Messages->Count(), 2u);
        const auto spoken = t.Messages->First();
        EXPECT_EQ(spoken->X, c.x);
        EXPECT_EQ(spoken->Y, c.y);
        ASSERT_TRUE(spoken->Bubble);
        EXPECT_EQ(spoken->Bubble->X, c.x);
        EXPECT_EQ(spoken->Bubble->ArrowPosition, c.arrowPosition);
        EXPECT_EQ(t.Messages->ValueAtIndex(1)->Bubble->SizeX, c.width);
        // Drawn with its text and arrow, nothing lies beyond a float's reach of a pixel.
        spoken->Bubble->Logic();
        const auto drawn = DrawOf(*spoken->Bubble);
        // A width of 0 draws nothing, so an empty record is right in that case. The negative width
        // still draws, since the text sets the size.
        if (c.width != 0) {
            ASSERT_FALSE(drawn.empty());
        }
        for (const Drawn& d : drawn) {
            // Allows for a place one screen off plus a bubble's own extent, while still catching
            // coordinates near the limits of int.
            EXPECT_LE(std::fabs(d.x), 3.0f * 1024) << d.x;
            EXPECT_LE(std::fabs(d.y), 3.0f * 768) << d.y;
        }
    }
    BitMapFont20.reset();
    TutorialText.reset();
}

TEST_F(BubbleTest, TheArrowBobsFifteenPixelsOutAndBackASecondEachWay) {
    const struct {
        int location, position;
        float x, y, turn;
        const QMImageRef TImages::*picture;
    } cases[] = {
        {1, 10, 360, 157, 142, &TImages::arrowUp},
        {2, 10, 366, 297, 312, &TImages::arrowDown},
    };
    for (const auto& c : cases) {
        // Shown without a fade: at the caller's alpha from the first tick on.
        auto b = Bubble(kWide + u"\nBB", c.location, c.position);
        ASSERT_EQ(b->CountVertical, 9);
        std::vector<float> ys;
        float x = 0;
        for (int tick = 0; tick < 402; ++tick) {
            // Draws before each tick, so ys[0] is the resting place and ys[n] the place after n
            // ticks.
            DrawOf(*b);
            const auto at = Centres((*imgs).*c.picture);
            ASSERT_EQ(at.size(), 1u);
            x = at[0].first;
            ys.push_back(at[0].second);
            b->Logic();
        }
        EXPECT_EQ(x, c.x) << "straight up and down";
        EXPECT_EQ(ys.front(), c.y) << c.location;
        // The far point is the smallest y for the arrow that moves up and the largest for the one
        // that moves down, since y grows downwards.
        const auto far = c.turn < c.y ? std::min_element(ys.begin(), ys.end())
                                      : std::max_element(ys.begin(), ys.end());
        EXPECT_NEAR(*far, c.turn, 0.01) << c.location;
        // The turn comes after 1000 ms (200 ticks), the way back takes as long.
        EXPECT_NEAR(far - ys.begin(), 201, 1) << c.location;
        EXPECT_NEAR(ys.back(), c.y, 0.01) << c.location;
        EXPECT_NEAR(ys[100], (c.y + c.turn) / 2, 0.2) << "eased: half way at half time";
        // Compares one tick's step near the start with one at the middle; a constant speed would
        // make them equal.
        EXPECT_LT(std::abs(ys[2] - ys[1]), std::abs(ys[101] - ys[100])) << "slow at the ends";
    }
}

TEST_F(BubbleTest, FadesLastHalfASecondAndTheArrowBobsOnUntilTheFadeOutEnds) {
    auto b = Bubble(u"BBBB", 1, 2);
    // A value other than 1 tells the fade's own alpha apart from the caller's.
    plat::SetAlpha(0.8f);
    b->FadeIn();
    EXPECT_EQ(DrawOf(*b).front().alpha, 0.0f);
    Ticks(*b, 50);
    // Half of the 100 ticks give 0.5 and not 0.4: a running fade sets its own alpha instead of
    // scaling the caller's 0.8.
    EXPECT_NEAR(DrawOf(*b).front().alpha, 0.5f, 1e-6);
    EXPECT_EQ(plat::GetAlpha(), 0.8f) << "the caller's alpha is given back";
    Ticks(*b, 50);
    EXPECT_FALSE(b->FadeAnimation);
    EXPECT_EQ(DrawOf(*b).front().alpha, 0.8f) << "shown: at the caller's alpha";

    b->FadeOut();
    EXPECT_EQ(b->BeganFadingOut, 1);
    // The fade-out starts from full alpha whatever the caller uses, so at 0.8 the first frame is a
    // little brighter than the one before.
    EXPECT_EQ(DrawOf(*b).front().alpha, 1.0f);
    std::vector<float> arrowYs;
    // Stops one tick short of the end, where 1 - 99 / 100 leaves 0.01 and the arrow is still
    // drawn; at() would throw if it were missing.
    for (int i = 0; i < 99; ++i) {
        b->Logic();
        DrawOf(*b);
        arrowYs.push_back(Centres(imgs->arrowUp).at(0).second);
    }
    EXPECT_NEAR(graphics->drawn.front().alpha, 0.01f, 1e-6);
    EXPECT_NE(arrowYs.front(), arrowYs.back()) << "the arrow keeps bobbing while fading out";
    b->Logic();
    EXPECT_EQ(b->HasFadedOut, 1);
    EXPECT_TRUE(DrawOf(*b).empty()) << "neither box nor arrow after the fade-out";
    // Further ticks must not bring the bubble back once it has faded out.
    Ticks(*b, 10);
    EXPECT_TRUE(DrawOf(*b).empty());
}

TEST_F(BubbleTest, TheVoiceOverStartsWithTheEndOfTheFadeInAndStopsWithTheFadeOut) {
    auto b = Bubble(u"BBBB", 0, 0, u"hello.wav");
    b->FadeIn();
    // Ninety-nine ticks are 495 ms. The sound is not even loaded by then, as the empty VoSound
    // shows.
    Ticks(*b, 99);
    EXPECT_EQ(Cues(), 0) << "not before 500 ms";
    EXPECT_FALSE(b->VoSound);
    b->Logic();
    ASSERT_TRUE(b->VoSound);
    EXPECT_EQ(b->VoSound->pitch, 1.0f);
    EXPECT_EQ(b->VoSound->volume, 1.0f);
    EXPECT_EQ(audio->Plays(b->VoSound->sound), 1);
    EXPECT_EQ(audio->cued.back().channel, Game->SpeechChannel.get());
    EXPECT_EQ(b->HasPlayedVo, 1);
    // Three more lengths of a fade pass without a second cue, because HasPlayedVo is set.
    Ticks(*b, 300);
    EXPECT_EQ(Cues(), 1) << "once per showing";

    // Shown again: it plays again, from the sound already loaded.
    const auto sound = b->VoSound;
    b->FadeIn();
    Ticks(*b, 100);
    EXPECT_EQ(b->VoSound, sound);
    EXPECT_EQ(audio->Plays(sound->sound), 2);

    b->FadeOut();
    // The stop belongs to the last tick of the fade-out, so the speech goes on while the bubble
    // becomes fainter.
    Ticks(*b, 99);
    EXPECT_EQ(audio->stops, 0);
    b->Logic();
    EXPECT_EQ(audio->stops, 1) << "the speech stops with the fade-out's end";
    EXPECT_FALSE(b->VoSound);

    // Speech switched off: nothing plays, yet it counts as played.
    Game->Speech = 0;
    b->FadeIn();
    Ticks(*b, 100);
    EXPECT_EQ(Cues(), 2);
    // Marking it as played lets code that waits for the voice-over carry on when speech is off.
    EXPECT_EQ(b->HasPlayedVo, 1);
}

TEST_F(BubbleTest, AMissingVoiceOverIsFatalAtTheEndOfTheFirstFadeIn) {
    auto b = Bubble(u"BBBB", 0, 0, u"missing.wav");
    // Neither Init nor these first ticks touch the file, so the bad name goes unnoticed until the
    // fade ends. A maintainer who loads the sound earlier moves the error too.
    b->FadeIn();
    Ticks(*b, 99);
    try {
        b->Logic();
        // Reached only if Logic returned normally; an error of another type would not be caught
        // below and fails the test as well.
        FAIL() << "no error";
    } catch (const plat::RuntimeError& e) {
        EXPECT_EQ(e.ToString(), u"Error loading sample " + Game->SpeechPath + u"missing.wav");
    }
}

// The controller over a script of three steps whose bubbles point nowhere.
class TutorialPointer : public BubbleTest {
protected:
    // The text table and the font have to be in place before the script is read, and the script
    // before Init starts its first step. Arrow location 0 keeps the bubbles' own arrows out of the
    // picture.
    void SetUp() override {
        BubbleTest::SetUp();
        TutorialText = camptest::TextTable("[TEXT]\nHi\nHello\n");
        BitMapFont20 = font;
        tutorial.ReadScript(
            *camptest::StreamOf("OBJECT=a,,100,100,Hi,20,0,0,1,2,,end\n"
                                "OBJECT=b,,100,100,Hi,20,0,0,1,2,,end\n"
                                "OBJECT=c,,100,100,Hi,20,0,0,1,2,,end\n"));
        tutorial.Init(1);
        pointer = imdb->AddAndLoadFromTImage(plat::LoadImage(plat::CreatePixmap(20, 30), 0),
                                             u"testpointer", 0, 1);
    }
    void TearDown() override {
        BitMapFont20.reset();
        BubbleTest::TearDown();
    }
    // Where the pointer's centre is drawn by this frame's call at (x, y).
    std::pair<float, float> Frame(float x, float y, int direction) {
        // Clearing first means that the count of one below refers to this call alone.
        graphics->drawn.clear();
        tutorial.DrawArrowAnimation(pointer, x, y, direction);
        const auto drawn = graphics->Of(pointer->image->image);
        EXPECT_EQ(drawn.size(), 1u);
        // Half of the 20 by 30 picture is added to get the centre. The empty case is handled
        // because a failed EXPECT goes on and drawn[0] would then read past the end.
        return drawn.empty() ? std::make_pair(0.0f, 0.0f)
                             : std::make_pair(drawn[0].x + 10, drawn[0].y + 15);
    }
    // The step never ends on its own here: the test is about the arrow, not the steps.
    struct HeldStep : TTutorial {
        // Answers 0 on every tick, so Logic goes on running the animations while the step stays
        // put for as long as a test needs.
        int LogicMessage() override { return 0; }
    };
    HeldStep tutorial;
    QMImageRef pointer;
};

TEST_F(TutorialPointer, TheArrowBobsAtTheFirstFramesPointUntilTheNextStep) {
    for (const int direction : {1, 2}) {
        const float sign = direction == 1 ? -1.0f : 1.0f;
        // The first call fixes the line the arrow moves on. Later calls pass other points, and the
        // checks below show that these are ignored until the next step.
        EXPECT_EQ(Frame(400, 300, direction), std::make_pair(400.0f, 300.0f));
        std::vector<float> ys;
        for (int tick = 1; tick <= 401; ++tick) {
            tutorial.Logic();
            // A caller whose point moves every frame.
            const auto at = Frame(400.0f + float(tick), 300.0f + float(tick), direction);
            EXPECT_EQ(at.first, 400.0f);
            ys.push_back(at.second);
        }
        const auto far = sign < 0 ? std::min_element(ys.begin(), ys.end())
                                  : std::max_element(ys.begin(), ys.end());
        EXPECT_NEAR(*far, 300.0f + sign * 15, 0.01) << direction;
        // The first entry is taken after tick 1, so the turn at tick 200 stands at index 199; the
        // tolerance of 1 covers that.
        EXPECT_NEAR(far - ys.begin(), 200, 1) << "a second out";
        EXPECT_NEAR(ys.back(), 300.0f, 0.01) << "and a second back";
        // The next step drops it: its first call sets a new line.
        tutorial.NextBubble();
        EXPECT_FALSE(tutorial.ArrowAnimation);
        EXPECT_EQ(Frame(50, 60, direction), std::make_pair(50.0f, 60.0f));
        // Goes back to the first step, so that the second direction starts from the same state.
        tutorial.Init(1);
    }
}

TEST_F(TutorialPointer, EachTickRunsTheStepsBubbleAndTheGlowPulse) {
    // Held from before the ticks, so the checks look at the bubble whose fade-in Init started.
    const auto bubble = tutorial.CurrentMessage->Bubble;
    ASSERT_TRUE(bubble->FadeAnimation);
    std::vector<float> glow;
    for (int tick = 1; tick <= 180; ++tick) {
        tutorial.Logic();
        if (tick == 100) {
            EXPECT_FALSE(bubble->FadeAnimation) << "faded in after 500 ms";
        }
        // Taken after each tick, so index 89 is the ninetieth tick, the middle of the pulse and
        // its darkest point.
        glow.push_back(tutorial.Glow->Glow);
    }
    // From 1.0 down to 0.1 and back in 180 ticks (0.9 s).
    EXPECT_NEAR(glow.front(), 1.0f, 0.02f);
    EXPECT_NEAR(*std::min_element(glow.begin(), glow.end()), 0.1f, 1e-4);
    EXPECT_NEAR(glow[89], 0.1f, 1e-4);
    EXPECT_NEAR(glow.back(), 1.0f, 1e-4);
    // Drawn: the bubble of the current step, then the skip button.
    graphics->drawn.clear();
    tutorial.Draw();
    // A bubble draws one box, so a single rectangle shows that just the current step's bubble is
    // drawn.
    EXPECT_EQ(graphics->Rects().size(), 1u);
}

TEST_F(TutorialPointer, TheGamesShellShowsTheTutorialsGlowOutsideFreeModeOnly) {
    const auto saved = TPlayShell::Current;
    // Emptied first, so that the shell taken below is the one the hook installs and not the
    // fixture's; the old one goes back at the end for the sake of later tests.
    TPlayShell::Current.reset();
    InstallPlayShellHook();
    const auto shell = TPlayShell::Current;
    auto barn = std::make_shared<TMapObject>();
    // Copies the TTutorial part into a shared object, because the shell reads the global Tutorial.
    // The step's hold is lost in the copy, which does not matter here as Logic is not called.
    Tutorial = std::make_shared<TTutorial>(tutorial);
    Tutorial->GlowObject = barn;
    for (const int mode : {0, 1, 2, 4, 3}) {
        gameType = mode;
        const bool glows = mode != 3;
        EXPECT_EQ(shell->TutorialGlow(), glows ? Tutorial->Glow : nullptr) << mode;
        EXPECT_EQ(shell->TutorialGlowObject(), glows ? barn : nullptr) << mode;
    }
    // Free mode came last in the loop and hides the glow object anyway, so the mode has to change
    // before the next step's effect can be seen.
    gameType = 1;
    Tutorial->NextBubble();
    EXPECT_FALSE(shell->TutorialGlowObject()) << "the next step points elsewhere";
    Tutorial.reset();
    // With no tutorial at all the shell has to answer with nothing, even in a mode that allows the
    // glow.
    EXPECT_FALSE(shell->TutorialGlow());
    TPlayShell::Current = saved;
}

}  // namespace
