// The trophy room's trophies: their places, the one-at-a-time reveal, the celebration
// after it and the tooltips.
#include <array>
#include <cmath>

#include "campaign/save_data.h"
#include "framework/bitmap_font.h"
#include "framework/game.h"
#include "framework/globals.h"
#include "framework/image_bank.h"
#include "framework/widgets/button.h"
#include "framework/widgets/widget_sound.h"
#include "frontend/trophy_room.h"
#include "platform/core/string_util.h"
#include "platform/graphics/graphics.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "studio/game_text.h"
#include "studio/picture_slots.h"
#include "studio/profile.h"
#include "studio/studio_funcs.h"
#include "studio/studio_text.h"

namespace {

// One row of the shelf table. The number picks the save list entry and the tooltip text, x and y
// are where the picture is drawn, and the two names are looked up in the image database when the
// room loads.
struct TrophyPlace {
    int number;
    int x, y;
    const char16_t* picture;
    const char16_t* locked;
    // Added to the tooltip's x on top of the common shift. Trophy 1 at x 201 gets its tip at 201 -
    // 50 + 35 = 186, trophy 12 at x 924 gets 924 - 50 - 35 = 839.
    int messageOffsetX;
};

// In the order they are revealed. The 25-in-a-row cup (trophy 4) stands on the shelf
// before the 10-in-a-row one (trophy 3), each with the other's picture name.
constexpr std::array<TrophyPlace, 16> kTrophyPlaces = {{
    {1, 201, 342, u"trophy01", u"trophy01d", 35},
    {2, 314, 367, u"trophy02", u"trophy02d", 0},
    {4, 414, 404, u"trophy03", u"trophy03d", 0},
    {3, 473, 410, u"trophy04", u"trophy04d", 0},
    {5, 228, 592, u"trophy05", u"trophy05d", 10},
    {6, 347, 578, u"trophy06", u"trophy06d", 0},
    {7, 453, 572, u"trophy07", u"trophy07d", 0},
    {8, 545, 572, u"trophy08", u"trophy08d", 0},
    {9, 771, 297, u"trophy09", u"trophy09d", 0},
    {10, 818, 291, u"trophy10", u"trophy10d", 0},
    {11, 868, 285, u"trophy11", u"trophy11d", 0},
    {12, 924, 279, u"trophy12", u"trophy12d", -35},
    {13, 798, 377, u"trophy13", u"trophy13d", 0},
    {14, 897, 371, u"trophy14", u"trophy14d", -30},
    {15, 794, 485, u"trophy15", u"trophy15d", 0},
    {16, 899, 488, u"trophy16", u"trophy16d", -30},
}};

// The tooltip's picture and texts around a trophy's top.
constexpr float kTipAboveTrophy = 50;
// The three heights are measured from the top edge of the normal picture, not from its centre.
// With a picture 80 px high at y 342 the top is 302, so the tip goes to 252, the title to 214 and
// the body to 254.
constexpr float kTitleAboveTrophy = 88;
constexpr float kBodyAboveTrophy = 48;
constexpr float kTipShift = 50;
// The diploma's tooltip.
constexpr float kDiplomaTipX = 703, kDiplomaTipY = 543, kDiplomaTextTop = 513;
// The tooltip shows after 70 % of its timeline and fades in over the rest.
constexpr float kTipShowsAt = 0.7f;
// Used only to work out how far a block of several lines must be raised; it is not passed to the
// font drawing.
constexpr int kLineHeight = 25;
// The flash at the height of the swell, and how much the trophy swells.
constexpr float kFlashGrey = 128;
constexpr float kSwell = 0.2f;

// Looked up afresh on each call and null without a profile or its save data, so callers test the
// result. The pointer is borrowed from the profile and must not be kept.
TSaveData* Record() {
    return currentProfile && currentProfile->savedata ? currentProfile->savedata.get() : nullptr;
}

// The trophy number is the index itself, with no 1 subtracted, so trophy 16 needs a list of at
// least 17 entries. A missing record or a number out of range reads as 0, which is the locked
// state.
int ListEntry(int number) {
    TSaveData* record = Record();
    if (!record || number < 0 || number >= static_cast<int>(record->TrophiesList.size())) return 0;
    return record->TrophiesList[static_cast<size_t>(number)];
}

// A number outside the list is dropped; the list is not grown to hold it.
void SetListEntry(int number, int value) {
    TSaveData* record = Record();
    if (!record || number < 0 || number >= static_cast<int>(record->TrophiesList.size())) return;
    record->TrophiesList[static_cast<size_t>(number)] = value;
}

// A reveal in the room opened from the title is saved at once: no level's play is there
// to take it to the player file later, and Continue reads that file anew. From a level
// the reveal goes with the level's own save.
void KeepReveal(const TTrophyRoomScreen& room) {
    if (room.ReturnScreen == 2 || room.ReturnScreen == 3) return;
    if (currentProfile && Record()) currentProfile->Save();
}

TGameImageRef Picture(const QMImageRef& record) {
    return record ? record->image : nullptr;
}

// Lines centred on x, the block centred on y.
void DrawCentredBlock(const String& text, float x, float y, const TBitmapFontRef& font) {
    if (text.empty()) return;
    const int lines = static_cast<int>(ccSplitStringIntoLines(text).size());
    const float top = y - std::trunc(static_cast<float>(kLineHeight * (lines - 1)) / 2.0f);
    zqDrawMultiLineTextBitmapFont(text, x, std::trunc(top), font, 0, 0, 1, 0, 0);
}

// The tooltip's title (its first line) and body (the rest).
std::pair<String, String> TipTexts(int number) {
    const String text =
        TrophyText ? TrophyText->FindString(u"Trophy #" + plat::IntToString(number)) : String();
    if (text.empty()) return {};
    // Only the first line break splits the text, so later breaks stay in the body. The + 2 below
    // skips both characters of the break, and a text without one is all title.
    const size_t end = text.find(u"\r\n");
    if (end == String::npos) return {text, String()};
    return {text.substr(0, end), text.substr(end + 2)};
}

}  // namespace

// --- One trophy.

TTrophyRoomScreenObjectRef TTrophyRoomScreenObject::Create(double x, double y, int number,
                                                           const QMImageRef& imageNormal,
                                                           const QMImageRef& imageDisabled,
                                                           int messageOffsetX) {
    auto t = std::make_shared<TTrophyRoomScreenObject>();
    t->Location.x = x;
    t->Location.y = y;
    t->TrophyNumber = number;
    t->ImageNormal = imageNormal;
    t->ImageDisabled = imageDisabled;
    t->MessageOffsetX = messageOffsetX;
    t->State = ListEntry(number);
    // Anything the file holds beyond the three states is a trophy not won.
    if (t->State != kWaiting && t->State != kShown) t->State = kLocked;
    // The room pointer must already be set and the flags already zeroed when this runs, as Load
    // does before it fills the shelves. WereAnyInRevealState then stays set for the visit and is
    // what later allows the celebration, while AreAnyInRevealState is worked out again on every
    // pass of LogicTrophies.
    if (t->State == kWaiting && TrophyRoomScreen) {
        TrophyRoomScreen->WereAnyInRevealState = 1;
        TrophyRoomScreen->AreAnyInRevealState = 1;
    }
    return t;
}

// Measures the normal picture whatever the state, so a locked trophy's hover area and tooltip
// height do not depend on its locked picture.
float TTrophyRoomScreenObject::HalfWidth() const {
    const TGameImageRef p = Picture(ImageNormal);
    return p ? static_cast<float>(p->w) / 2.0f : 0.0f;
}

float TTrophyRoomScreenObject::HalfHeight() const {
    const TGameImageRef p = Picture(ImageNormal);
    return p ? static_cast<float>(p->h) / 2.0f : 0.0f;
}

// One pass for one trophy: it claims the pointer if hovered, takes the reveal turn if it is free,
// then moves its own reveal on. The room's flags are how the trophies take turns, so the order in
// which LogicTrophies calls them matters.
int TTrophyRoomScreenObject::Logic() {
    TTrophyRoomScreen* room = TrophyRoomScreen.get();
    if (!room) return 0;
    const float x = static_cast<float>(Location.x), y = static_cast<float>(Location.y);
    const float w2 = HalfWidth(), h2 = HalfHeight();
    if (zqCheckMouseOverPosition(static_cast<int>(x - w2), static_cast<int>(y - h2),
                                 static_cast<int>(x + w2), static_cast<int>(y + h2)))
        room->HoverTarget(TrophyNumber);
    // ShowNextTrophy works as a token. The first waiting trophy in table order takes it and clears
    // it, so the waiting trophies after it in the same pass find 0 and stay hidden.
    if (State == kWaiting && !FadeInAnimation && room->ShowNextTrophy) {
        // Three phases in a row, 1500 + 150 + 150 = 1800 ms. Draw picks its effect by the phase
        // number, so adding or reordering phases means changing its switch as well.
        FadeInAnimation = TAnimation::Create(TTrophyRoomScreen::kRevealFadeMs, 0, 0, 0, 0);
        FadeInAnimation->AddPhase(TTrophyRoomScreen::kRevealSwellMs);
        FadeInAnimation->AddPhase(TTrophyRoomScreen::kRevealSwellMs);
        FadeInAnimation->Start();
        room->ShowNextTrophy = 0;
        // Only a request: LogicMenu plays the sound, and not before the screen's fade is over. It
        // runs ahead of the trophies in a pass, so the sound comes on a later pass than this one.
        room->PlayRevealSound = 1;
    }
    if (FadeInAnimation) {
        FadeInAnimation->Manage();
        // Set on the finishing pass too. The next waiting trophy stands later in the table and
        // starts in that same pass, so the flag does not drop between two reveals and the applause
        // waits for the last one.
        room->AreAnyInRevealState = 1;
        if (FadeInAnimation->Finished) {
            FadeInAnimation.reset();
            State = kShown;
            // The list must be changed before KeepReveal, or the save would still hold the trophy
            // as waiting. Leaving the room in the middle of a reveal skips this step, so the entry
            // stays waiting and the reveal starts over when the room is next loaded.
            SetListEntry(TrophyNumber, kShown);
            KeepReveal(*room);
            // Hands the token back, so a waiting trophy further down the table can start within
            // this very pass.
            room->ShowNextTrophy = 1;
        }
    }
    return 0;
}

int TTrophyRoomScreenObject::Draw() {
    const float x = static_cast<float>(Location.x), y = static_cast<float>(Location.y);
    if (State == kLocked) {
        if (ImageDisabled) ImageDisabled->Draw(x, y);
        return 0;
    }
    if (State == kShown) {
        if (ImageNormal) ImageNormal->Draw(x, y);
        return 0;
    }
    // Waiting for its turn: its place stays empty.
    if (!FadeInAnimation || !ImageNormal) return 0;
    // Alpha and scale are remembered here and put back at the end, because the phases below change
    // them and the trophies drawn next share the same graphics state.
    const float alpha = plat::GetAlpha();
    float sx = 1, sy = 1;
    plat::GetScale(sx, sy);
    const float t = FadeInAnimation->GetRatioInv();
    float grey = 0;
    switch (FadeInAnimation->CurrentPhase) {
        case 0:
            plat::SetAlpha(t);
            break;
        case 1: {
            // A quarter sine wave, quick at first and slowing towards the peak. Halfway, at t =
            // 0.5, the scale is 1 + 0.2 * 0.707, about 1.14, and the grey is 64; at t = 1 they
            // reach 1.2 and 128.
            const float s = 1.0f + kSwell * std::sin(static_cast<float>(M_PI) / 2.0f * t);
            plat::SetScale(s, s);
            grey = std::trunc(kFlashGrey * t);
            break;
        }
        default: {
            // The swell run backwards with 1 - t, so it begins at 1.2 and 128, just where the
            // phase before ended, and reaches plain size with no flash. Without the mirroring the
            // trophy would jump between the phases.
            const float s = 1.0f + kSwell * std::sin(static_cast<float>(M_PI) / 2.0f * (1.0f - t));
            plat::SetScale(s, s);
            grey = std::trunc(kFlashGrey * (1.0f - t));
            break;
        }
    }
    ImageNormal->Draw(x, y);
    // The flash is the same picture drawn again with additive blending, tinted by the grey. During
    // the fade-in the grey is 0 and this second draw adds no light.
    plat::SetBlend(plat::LIGHTBLEND);
    const int g = static_cast<int>(grey);
    plat::SetColor(g, g, g);
    ImageNormal->Draw(x, y);
    plat::SetBlend(plat::ALPHABLEND);
    plat::SetColor(255, 255, 255);
    plat::SetScale(sx, sy);
    plat::SetAlpha(alpha);
    return 0;
}

// --- The room's side of the trophies.

int TTrophyRoomScreen::FillTrophyLocations() {
    // Has to come before the loop, since Create reads each state from the list just once. Awarded
    // later, the trophy would not show as won until the room is loaded again.
    if (TSaveData* record = Record(); record && record->trophies)
        record->trophies->CheckObtainedAll();
    TrophyLocations.clear();
    // The table's order is kept in TrophyLocations and so decides the order of logic, drawing and
    // reveals.
    for (const TrophyPlace& p : kTrophyPlaces) {
        TrophyLocations.push_back(TTrophyRoomScreenObject::Create(
            p.x, p.y, p.number, imdb ? imdb->FindImage(p.picture) : nullptr,
            imdb ? imdb->FindImage(p.locked) : nullptr, p.messageOffsetX));
    }
    return 0;
}

// Searches by number because position and number differ: trophy 4 stands at index 2. The codes for
// nothing and for the diploma match no trophy and give null.
TTrophyRoomScreenObjectRef TTrophyRoomScreen::FindTrophy(int number) const {
    for (const auto& t : TrophyLocations)
        if (t && t->TrophyNumber == number) return t;
    return nullptr;
}

void TTrophyRoomScreen::HoverTarget(int target) {
    // LastMouseOverTrophy is not cleared when the pointer moves off, so going from trophy 7 to
    // bare wall and back to 7 does not restart the wait; going from 7 to 8 does.
    if (LastMouseOverTrophy != target && ToolTipAnimation) ToolTipAnimation->Reset();
    MouseOverTrophy = LastMouseOverTrophy = target;
}

int TTrophyRoomScreen::LogicTrophies() {
    if (OKInput) return 0;
    // Both values are cleared first and set again by the trophies in the loop. The diploma test in
    // LogicToolTip has to run after this, or its hover would be wiped.
    AreAnyInRevealState = 0;
    MouseOverTrophy = kNothing;
    for (const auto& t : TrophyLocations)
        if (t) t->Logic();
    return 0;
}

int TTrophyRoomScreen::DrawTrophies() {
    for (const auto& t : TrophyLocations)
        if (t) t->Draw();
    return 0;
}

int TTrophyRoomScreen::LogicParticles() {
    if (OKInput) return 0;
    // The spark list doubles as the mark that the celebration has begun. It is kept until the next
    // Load, so the applause plays once per visit even though the other two conditions stay true.
    if (!TrophyParticles && WereAnyInRevealState && !AreAnyInRevealState) {
        TrophyParticles = plat::New<TParticleList>();
        ShowTrophyParticles = 1;
        TrophyParticlesAnimation = TAnimation::Create(TROPHY_PARTICLE_LENGTH, 0, 0, 0, 0);
        TrophyParticlesAnimation->Start();
        PlayPooledSound(FindBankSound(u"applause"));
    }
    if (TrophyParticlesAnimation) {
        TrophyParticlesAnimation->Manage();
        if (TrophyParticlesAnimation->Finished) {
            TrophyParticlesAnimation.reset();
            // Ends the bursts but keeps the list, so sparks already in the air go on moving and
            // being drawn.
            ShowTrophyParticles = 0;
        }
    }
    if (TrophyParticles && ShowTrophyParticles) {
        // The wait is drawn anew on every pass, not once per burst. 400 ms after the last burst a
        // new one comes if this pass draws 400 or less; before 250 ms none can, and from 750 ms on
        // it is certain.
        const int wait = plat::Rand(250, 750);
        const int now = plat::MilliSecs();
        if (now - LastTrophyParticle >= wait) {
            LastTrophyParticle = now;
            const TGameImageRef spark = images ? images->Find(u"particle2") : nullptr;
            const int y = plat::Rand(100, ScreenHeight - 100);
            const int x = plat::Rand(100, ScreenWidth - 100);
            TrophyParticlesMake(static_cast<float>(x), static_cast<float>(y), spark,
                                kSparksPerBurst);
        }
    }
    if (TrophyParticles) TrophyParticles->Move();
    return 0;
}

int TTrophyRoomScreen::TrophyParticlesMake(float x, float y, const TGameImageRef& image,
                                           int count) {
    // Multiplies before dividing, since this is integer arithmetic: 30 sparks at a setting of 50
    // give 1500 / 100 = 15, while 50 / 100 first would give 0. A setting of 0 makes no sparks.
    const int n = count * Game->Particles / 100;
    for (int i = 0; i < n; ++i) {
        const TParticleRef p = TrophyParticleMake(x, y, image);
        if (p)
            p->Color = TColor::Create(plat::Rand(100, 255), plat::Rand(100, 255),
                                      plat::Rand(100, 255), 1.0f);
    }
    return 0;
}

TParticleRef TTrophyRoomScreen::TrophyParticleMake(float x, float y, const TGameImageRef& image) {
    if (!TrophyParticles) return nullptr;
    const float dx = static_cast<float>(plat::Rnd(-1.5, 1.5));
    // Zero or negative, so no spark starts out downwards, while dx goes either way.
    const float dy = static_cast<float>(plat::Rnd(-2.0, 0.0));
    const int spin = plat::Rand(0, 1) == 0 ? -1 : 1;
    const float speed = static_cast<float>(plat::Rnd(0.5, 3.0));
    const float scale = static_cast<float>(plat::Rnd(0.3, 1.0));
    return TrophyParticles->AddNew(static_cast<int>(x), static_cast<int>(y), image, dx, dy, 0.01f,
                                   1000, 1, spin, speed, scale, 0, 0, 0);
}

int TTrophyRoomScreen::DrawParticles() {
    if (TrophyParticles) TrophyParticles->Draw();
    return 0;
}

int TTrophyRoomScreen::LogicToolTip() {
    if (OKInput) return 0;
    if (ToolTipAnimation) ToolTipAnimation->Manage();
    if (zqCheckMouseOverPosition(kDiplomaLeft, kDiplomaTop, kDiplomaRight, kDiplomaBottom))
        HoverTarget(kDiploma);
    return 0;
}

int TTrophyRoomScreen::DrawToolTip() {
    // Hidden while a screenshot is due, because Draw grabs the frame after this call and the tip
    // would end up in the saved picture.
    if (takeTheScreenshot || MouseOverTrophy == kNothing) return 0;
    const float t = ToolTipAnimation ? ToolTipAnimation->GetRatioInv() : 1.0f;
    if (t <= kTipShowsAt) return 0;
    const float alpha = plat::GetAlpha();
    // Stretches the last 30 % of the timeline to the full alpha range: t = 0.85 gives 0.15 / 0.3 =
    // 0.5. On a 300 ms timeline that is 210 ms of waiting and 90 ms of fading in.
    plat::SetAlpha((t - kTipShowsAt) / (1.0f - kTipShowsAt));
    plat::SetScale(1, 1);
    plat::SetColor(255, 255, 255);
    const QMImageRef& tip = imgs ? imgs->spellBookTooltip : QMImageRef();
    if (MouseOverTrophy == kDiploma) {
        if (tip) tip->Draw(kDiplomaTipX, kDiplomaTipY);
        plat::SetColor(55, 0, 0);
        zqDrawMultiLineTextBitmapFont(TrophyText ? TrophyText->FindString(u"Trophy Diploma") : u"",
                                      kDiplomaTipX, kDiplomaTextTop, BitMapFont25b, 0, 0, 1, 0, 0);
    } else if (const TTrophyRoomScreenObjectRef trophy = FindTrophy(MouseOverTrophy)) {
        const float x = static_cast<float>(trophy->Location.x);
        const float y = static_cast<float>(trophy->Location.y);
        const float h = trophy->HalfHeight();
        const float tipX = x - kTipShift + static_cast<float>(trophy->MessageOffsetX);
        if (tip) tip->Draw(tipX, y - h - kTipAboveTrophy);
        // These are copies, so the numbers appended to the body below do not pile up in the stored
        // text from frame to frame.
        auto [title, body] = TipTexts(MouseOverTrophy);
        // The two counted trophies show how far the player has come.
        TSaveData* record = Record();
        if (record && record->trophies) {
            if (MouseOverTrophy == 5) body += zqGetMoneyString(record->trophies->totalPointsEarned);
            if (MouseOverTrophy == 16) body += plat::IntToString(record->trophies->numBigItemsMade);
        }
        plat::SetColor(55, 0, 0);
        DrawCentredBlock(title, tipX, y - h - kTitleAboveTrophy, BitMapFont25b);
        DrawCentredBlock(body, tipX, y - h - kBodyAboveTrophy, BitMapFont20);
    }
    // The menu is drawn next with the current colour and alpha, so the dark text colour and the
    // fade must not leak out.
    plat::SetColor(255, 255, 255);
    plat::SetAlpha(alpha);
    return 0;
}
