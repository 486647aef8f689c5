/*
 * Plays a story comic from its script, then hands over to the level screen or to the trophy room.
 * Init or InitFromGallery reads and checks the script, and Start runs its first commands. From
 * then on each Logic call moves what is in motion, ages the bubble or the wait, and runs further
 * commands until one of them has to be waited for. Draw only shows the state the commands and
 * Animate have left. The ways out (END, the end of the list, the skip button and Escape) all meet
 * in SkipStrip, where Ended makes sure the hand-over happens once.
 */
#include "frontend/comic_strip_screen.h"

#include <algorithm>
#include <cmath>

#include "campaign/game_play.h"
#include "campaign/high_score_list.h"
#include "campaign/level_window_motion.h"
#include "campaign/running_game.h"
#include "campaign/save_data.h"
#include "dize/game_progress.h"
#include "framework/bitmap_font.h"
#include "framework/channels.h"
#include "framework/draw_helpers.h"
#include "framework/errors.h"
#include "framework/fade.h"
#include "framework/game.h"
#include "framework/game_sound.h"
#include "framework/globals.h"
#include "framework/input_layer.h"
#include "framework/logic_clock.h"
#include "framework/pointer.h"
#include "framework/sound_bank.h"
#include "framework/widgets/button_builders.h"
#include "framework/widgets/studio_mouse.h"
#include "framework/widgets/widget_sound.h"
#include "frontend/campaign_hand_over.h"
#include "frontend/centred_picture.h"
#include "frontend/game_screen.h"
#include "frontend/trophy_room.h"
#include "platform/core/string_util.h"
#include "platform/graphics/graphics.h"
#include "platform/io/filesystem.h"
#include "resources/pak_manager.h"
#include "studio/corvantis_game.h"
#include "studio/game_text.h"
#include "studio/picture_slots.h"
#include "studio/profile.h"
#include "studio/startup_globals.h"
#include "studio/studio_text.h"

std::shared_ptr<TComicStripScreen> ComicStripScreen;

namespace {

// The bubble's text inside its frame, and the frame's pieces.
constexpr float kComicBubblePadX = 22, kComicBubblePadY = 14;
constexpr float kComicLineHeight = 25;
// DrawBubble places the frame by these sizes and not by the pictures' own, so they have to fit the
// bubble pieces or gaps and overlaps appear.
constexpr float kComicCornerW = 8, kComicCornerH = 12, kComicEdgeH = 10;
// The fade bands' height.
constexpr float kComicBandHeight = 140;

QMImageRef ComicSlot(QMImageRef TImages::*member) {
    return imgs ? (*imgs).*member : nullptr;
}

QMImageRef ComicPicture(const String& name) {
    return imdb && !name.empty() ? imdb->FindImage(name) : nullptr;
}

// Scripts may write a sound's name in either case; the bank is asked for the upper-case key.
std::shared_ptr<TGameSound> ComicBankSound(const String& name) {
    return sounds ? sounds->ValueForKey(plat::Upper(name)) : nullptr;
}

// A strip record's frames, loaded if a screen released them.
QMImageRef ComicStrip(const String& name) {
    QMImageRef record = ComicPicture(name);
    if (record && !record->image && imdb) imdb->LoadAnimation(record);
    return record;
}

// An edge tiled from one corner to the other. The last cell is laid back so that it ends
// where the edge ends: one standing out past it would show square under the next round
// corner, whose outer part is clear.
float ComicLastCell(float from, float to, float cell, float at) {
    // With an edge from 8 to 100 and cells of 30, cells fall at 8, 38 and 68, and the one due at
    // 98 is laid at 70. The max keeps a cell wider than the whole edge at its start.
    return std::max(from, std::min(at, to - cell));
}

void ComicTileAcross(const QMImageRef& piece, float x0, float x1, float y) {
    // The width is the loop's step below, so a piece of no width must be turned away here or the
    // loop would not end.
    if (!piece || !piece->image || piece->image->w <= 0) return;
    const float w = static_cast<float>(piece->image->w);
    for (float x = x0; x < x1; x += w) DrawPictureFromCorner(piece, ComicLastCell(x0, x1, w, x), y);
}

void ComicTileDown(const QMImageRef& piece, float y0, float y1, float x) {
    if (!piece || !piece->image || piece->image->h <= 0) return;
    const float h = static_cast<float>(piece->image->h);
    for (float y = y0; y < y1; y += h) DrawPictureFromCorner(piece, x, ComicLastCell(y0, y1, h, y));
}

// A borrowed pointer into the current profile, null without one; callers test it at each use.
TSaveData* ComicRecord() {
    return currentProfile ? currentProfile->savedata.get() : nullptr;
}

std::shared_ptr<TBramblewickDizeHighScoreList> ComicTableOfMode(int mode) {
    switch (mode) {
        case 0:
            return HighscoreListRelaxed;
        case 1:
            return HighscoreListNormal;
        case 2:
            return HighscoreListExpert;
        default:
            return nullptr;
    }
}

}  // namespace

String TComicStripScreen::VoicePath(const String& voice) {
    return Game->SpeechPath + voice;
}

// Clears what playing builds up, so a script starts from an empty stage. The comic's number, the
// return screen and the list of loops are not touched here.
void TComicStripScreen::Reset() {
    Figures.clear();
    CurrentBubble.reset();
    NextCommand = 0;
    WaitTicks = 0;
    Ended = 0;
    Background.reset();
    Pan = PanTicks = Panned = 0;
    BirdAnimation.reset();
    FightAnimation.reset();
    FightTicks = 0;
    Bands = BandsTarget = BandsSpeed = 0;
}

void TComicStripScreen::ReadScript(int n) {
    Reset();
    ComicNumber = n;
    const String file = ComicScriptName(n);
    // The number is checked before the archive is asked, so one outside 1 to kComics ends in the
    // same error as a file that is not there.
    auto stream = pakManager && n >= 1 && n <= kComics ? pakManager->GetStream(file) : nullptr;
    if (!stream) {
        ccRunTimeError(u"Could not read file '" + ResourcesPath + file + u"'", 1);
        return;
    }
    const std::vector<uint8_t> bytes = stream->ReadRest();
    stream->Close();
    String error;
    std::optional<ComicScript> script = ParseComicScript(bytes, error);
    // Names can only be checked on a script that parsed; error then holds the parser's message or
    // the first missing name, and one test below covers both.
    if (script) {
        ComicNames names;
        names.picture = [](const String& name) { return ComicPicture(name) != nullptr; };
        names.sound = [](const String& name) { return ComicBankSound(name) != nullptr; };
        names.text = [](const String& key) {
            // A key whose text has no lines counts as missing, as its bubble would have nothing to
            // draw.
            return ComicStripText && !ComicStripText->Find(key).empty();
        };
        names.voice = [](const String& voice) {
            return plat::FileType(VoicePath(voice)) == plat::kFileRegular;
        };
        error = CheckComicNames(*script, names);
    }
    if (!script || !error.empty()) {
        ccRunTimeError(u"Error in comic script '" + file + u"', " + error, 1);
        return;
    }
    UseScript(std::move(*script));
}

void TComicStripScreen::UseScript(ComicScript script) {
    Reset();
    Script = std::move(script);
    // Every figure gets its slot up front, hidden until its command comes. The list does not grow
    // while the comic plays, so a bubble can keep its speaker as an index, and the slots' order is
    // the drawing order.
    for (const String& name : Script.figures) {
        Figure figure;
        figure.name = name;
        Figures.push_back(figure);
    }
}

int TComicStripScreen::Init(int n) {
    ReadScript(n);
    // Given on entry and not at the end, so the unlocks do not depend on how the comic is left.
    // The gallery's way in does not pass here.
    if (n == kStoryEnd) {
        if (TSaveData* record = ComicRecord()) {
            record->UnlockedComicStrips[8] = 1;
            record->UnlockedComicStrips[9] = 1;
            record->unlockedExtraMode = 1;
        }
    }
    return 0;
}

int TComicStripScreen::InitFromGallery(int n) {
    ReadScript(n);
    ReturnScreen = 1;
    return 0;
}

void TComicStripScreen::EnterHighScore() {
    TSaveData* record = ComicRecord();
    TGameProgress* progress = TGameProgress::Running();
    if (!record || !progress || !currentProfile) return;
    const auto table = ComicTableOfMode(record->gameType);
    // Position 0 is taken as no place in the table, so such a score is neither inserted nor saved.
    if (!table || table->GetPosition(progress->Score) == 0) return;
    table->Insert(currentProfile->Name, progress->Score);
    table->Save();
}

int TComicStripScreen::Load() {
    name = u"comic";
    btnSkip = zqMakeButton(u"skipcomic", u"skipcomicMO", 0, 0, 1);
    // Keeps the button's right edge 15 pixels from the screen's: a button 100 wide on a screen of
    // 800 starts at 685.
    btnSkip->SetPosition(static_cast<float>(ScreenWidth) - static_cast<float>(btnSkip->w) - 15.0f,
                         15.0f);
    btnSkip->ScaleOnMOMax = 1.15f;
    return 0;
}

int TComicStripScreen::Start() {
    TScreen::Start();
    Game->GameFade->Init(static_cast<float>(FADE_SPEED), 0, nullptr, 0, 0, nullptr);
    // Escape is the comic's own: it skips, and the framework must not end the game on it.
    Game->IgnoreEscapeKey = 1;
    Game->SpeechOn();
    if (gameplay) gameplay->PlayStreamMusic(u"screens.ogg", 1, 1);
    // Runs the opening commands now, so that the first frame drawn already has its background and
    // figures.
    RunCommands();
    return 0;
}

// Ignores case, as the script reader does when it tells figures apart. Commands without a figure
// carry an empty name and get -1.
int TComicStripScreen::FigureIndex(const String& figureName) const {
    const String key = plat::Lower(figureName);
    for (size_t i = 0; i < Figures.size(); ++i) {
        if (plat::Lower(Figures[i].name) == key) return static_cast<int>(i);
    }
    return -1;
}

// Carries out one command and returns at once. Talk and Wait do not block here; they leave
// CurrentBubble or WaitTicks set, which RunCommands sees before it takes the next command.
void TComicStripScreen::Run(const ComicCommand& c) {
    const int index = FigureIndex(c.figure);
    Figure* figure = index >= 0 ? &Figures[size_t(index)] : nullptr;
    auto setPose = [&](Figure& f) {
        f.picture = ComicPicture(c.name);
        // A command without a mouth gives null here, so a new pose also takes away the mouth of
        // the old one, which would not fit the new picture.
        f.mouth = ComicPicture(c.mouth);
        f.mouthX = static_cast<float>(c.mouthX);
        f.mouthY = static_cast<float>(c.mouthY);
    };
    switch (c.op) {
        case ComicOp::Scene:
            Background = ComicPicture(c.name);
            Pan = static_cast<float>(c.x2);
            PanTicks = static_cast<float>(c.ticks);
            Panned = 0;
            for (Figure& f : Figures) f.shown = 0;
            break;
        case ComicOp::Figure:
            if (!figure) break;
            setPose(*figure);
            // Current place and target are made equal and the times cleared, which drops a glide
            // still under way; otherwise Animate would pull the figure back onto its old path.
            figure->x = figure->toX = static_cast<float>(c.x);
            figure->y = figure->toY = static_cast<float>(c.y);
            figure->moveTicks = figure->moved = 0;
            figure->shown = 1;
            break;
        case ComicOp::Pose:
            if (figure) setPose(*figure);
            break;
        case ComicOp::Move:
            if (!figure) break;
            // The glide starts from where the figure is now, so a MOVE given during another one
            // turns it without a jump.
            figure->fromX = figure->x;
            figure->fromY = figure->y;
            figure->toX = static_cast<float>(c.x);
            figure->toY = static_cast<float>(c.y);
            figure->moveTicks = static_cast<float>(c.ticks);
            figure->moved = 0;
            // Animate passes over glides of no length, which also avoids dividing by zero, so the
            // place has to be set here.
            if (c.ticks == 0) {
                figure->x = figure->toX;
                figure->y = figure->toY;
            }
            break;
        case ComicOp::Hide:
            if (figure) figure->shown = 0;
            break;
        case ComicOp::Talk: {
            auto bubble = std::make_shared<Bubble>();
            bubble->figure = index;
            bubble->lines = ComicStripText ? ComicStripText->Find(c.name) : std::vector<String>{};
            bubble->x = static_cast<float>(c.x);
            bubble->y = static_cast<float>(c.y);
            bubble->arrow = c.arrow;
            size_t characters = 0;
            for (const String& line : bubble->lines) characters += line.size();
            // A silent bubble stays for a base time plus a share for each character, so longer
            // texts get longer to be read.
            bubble->leastTicks = kReadTicks + kReadTicksPerChar * static_cast<float>(characters);
            if (!c.voice.empty()) {
                bubble->voice = TGameSound::Create(VoicePath(c.voice), 0);
                const plat::Sound* sound = bubble->voice ? bubble->voice->sound.get() : nullptr;
                // The rate and channel count are divisors below. A voice without usable data falls
                // back to the reading time set above.
                if (sound && sound->Rate() > 0 && sound->Channels() > 0) {
                    // Samples of all channels are counted together, so 88200 samples in stereo at
                    // 44100 make one second. The cast comes first to keep fractions of a second.
                    const double seconds = static_cast<double>(sound->Samples().size()) /
                                           sound->Channels() / sound->Rate();
                    bubble->voiceTicks = static_cast<float>(seconds * kTicksPerSecond);
                    // The voice's length plus a short hold replaces the reading time, even where
                    // that was longer.
                    bubble->leastTicks = bubble->voiceTicks + kVoiceHoldTicks;
                    Game->SpeechPlay(bubble->voice, 1);
                }
            }
            CurrentBubble = bubble;
            break;
        }
        case ComicOp::Sound: {
            const auto sound = ComicBankSound(c.name);
            if (c.sound == ComicSoundMode::Once) {
                PlayPooledSound(sound);
                break;
            }
            const String key = plat::Lower(c.name);
            // LOOP and STOP both first end the loops running under this name, so a repeated LOOP
            // restarts the sound instead of laying a second one over it. Erase returns the next
            // entry, so only the other branch steps on.
            for (auto it = Loops.begin(); it != Loops.end();) {
                if (it->name == key) {
                    if (Game->Channels) Game->Channels->StopGameChannel(it->channel);
                    it = Loops.erase(it);
                } else {
                    ++it;
                }
            }
            if (c.sound == ComicSoundMode::Loop) {
                // Remembered only when a channel was given, since the channel is what STOP and
                // StopLoops need to silence it.
                if (auto channel = PlayPooledSound(sound)) Loops.push_back({key, channel});
            }
            break;
        }
        case ComicOp::Bird:
            if (QMImageRef strip = ComicStrip(u"animBirdFlying.png")) {
                BirdAnimation = strip->AddAnimation(nullptr, 4, 0.9f, 1);
                if (BirdAnimation && BirdAnimation->admin) BirdAnimation->admin->Start();
            }
            BirdFromX = static_cast<float>(c.x);
            BirdFromY = static_cast<float>(c.y);
            BirdToX = static_cast<float>(c.x2);
            BirdToY = static_cast<float>(c.y2);
            BirdTicks = static_cast<float>(c.ticks);
            BirdFlown = 0;
            break;
        case ComicOp::Fight:
            if (QMImageRef first = ComicStrip(u"animCartoonFight1.png")) {
                // The three strips are chained into one animation, the first making it and the
                // others added behind it in order.
                FightAnimation = first->AddAnimation(nullptr, 5, 0.5f, 3);
                if (FightAnimation) {
                    FightAnimation->AddAnimationImage(ComicStrip(u"animCartoonFight2.png"));
                    FightAnimation->AddAnimationImage(ComicStrip(u"animCartoonFight3.png"));
                    if (FightAnimation->admin) FightAnimation->admin->Start();
                }
            }
            FightX = static_cast<float>(c.x);
            FightY = static_cast<float>(c.y);
            FightTicks = static_cast<float>(c.ticks);
            break;
        case ComicOp::Wait:
            WaitTicks = static_cast<float>(c.ticks);
            break;
        case ComicOp::Bands:
            BandsTarget = static_cast<float>(c.in);
            // The share of the way covered per tick: 50 ticks give 0.02. The max guards the
            // division.
            BandsSpeed = 1.0f / static_cast<float>(std::max(c.ticks, 1));
            break;
        case ComicOp::End:
            SkipStrip();
            break;
    }
}

void TComicStripScreen::RunCommands() {
    // Instant commands run back to back within one call, so a scene and its figures appear
    // together. A bubble, a wait or the comic's end stops the loop.
    while (!Ended && !CurrentBubble && WaitTicks <= 0 && NextCommand < Script.commands.size()) {
        Run(Script.commands[NextCommand++]);
    }
    // A script that runs out without an End command ends the same way. After an End command Ended
    // is already set, so this does not fire again.
    if (!Ended && !CurrentBubble && WaitTicks <= 0 && NextCommand >= Script.commands.size())
        SkipStrip();
}

// Moves everything by Delta ticks, whatever the script is waiting for, so a figure can glide while
// another talks.
void TComicStripScreen::Animate() {
    if (PanTicks > 0) Panned = std::min(Panned + Delta, PanTicks);
    for (Figure& f : Figures) {
        if (f.moveTicks <= 0 || f.moved >= f.moveTicks) continue;
        f.moved = std::min(f.moved + Delta, f.moveTicks);
        const float r = f.moved / f.moveTicks;
        // Half a cosine wave makes the glide start and stop gently: a quarter of the time covers
        // about 0.15 of the way, half the time covers half.
        const float eased = 0.5f - 0.5f * std::cos(r * 3.14159265f);
        f.x = f.fromX + (f.toX - f.fromX) * eased;
        f.y = f.fromY + (f.toY - f.fromY) * eased;
    }
    if (BirdAnimation) {
        BirdAnimation->Logic();
        BirdFlown += Delta;
        if (BirdFlown >= BirdTicks) BirdAnimation.reset();
    }
    if (FightAnimation) {
        FightAnimation->Logic();
        FightTicks -= Delta;
        if (FightTicks <= 0) FightAnimation.reset();
    }
    // Both directions stop exactly at the target. A step up cannot pass it, so the second test
    // does not undo the first.
    if (Bands < BandsTarget) Bands = std::min(BandsTarget, Bands + BandsSpeed * Delta);
    if (Bands > BandsTarget) Bands = std::max(BandsTarget, Bands - BandsSpeed * Delta);
}

void TComicStripScreen::EndBubble() {
    Game->SpeechStop();
    CurrentBubble.reset();
}

void TComicStripScreen::StepBubble(int clicked) {
    Bubble& b = *CurrentBubble;
    b.shownTicks += Delta;
    // EndBubble releases the bubble that b refers to, so b must not be used after this call.
    if (clicked || b.shownTicks >= b.leastTicks) EndBubble();
}

void TComicStripScreen::StopLoops() {
    for (const Loop& loop : Loops) {
        if (Game->Channels && loop.channel) Game->Channels->StopGameChannel(loop.channel);
    }
    Loops.clear();
}

// Ends the comic, whether it ran to its end or was skipped. Speech and loops are stopped here
// because nothing later in the comic would stop them.
void TComicStripScreen::SkipStrip() {
    if (Ended) return;
    // Set before anything else so that further calls return at once: a second one would raise the
    // campaign index again and could enter the score twice.
    Ended = 1;
    CurrentBubble.reset();
    WaitTicks = 0;
    Game->SpeechStop();
    StopLoops();
    if (ReturnScreen == 2) {
        Game->MusicFadeOutSet(FADE_SPEED);
        FadeOutTowards(GameScreen);
        SetNextCampaignScreen();
        // The score goes in as the campaign moves past the story's end, once: a game
        // saved while the comic plays stands at the comic and shows it again.
        if (ComicNumber == kStoryEnd) {
            EnterHighScore();
            if (TSaveData* record = ComicRecord()) record->hasUnsavedGameplay = 1;
        }
        RaiseCampaignIndex();
    } else {
        // The trophy room keeps the way back it had.
        Game->MusicFadeOutSet(FADE_SPEED);
        FadeOutTowards(TrophyRoomScreen);
    }
}

int TComicStripScreen::Logic() {
    // Comes before the Ended test, so that figures, bird and bands keep moving while the screen
    // fades out.
    Animate();
    if (Ended) return 0;
    if (btnSkip) btnSkip->Manage();
    if ((btnSkip && btnSkip->Clicked) || KeyHit(KEY_ESCAPE)) {
        if (btnSkip) btnSkip->ClearClick();
        SkipStrip();
        // Leaves here so that the click on the button is not also taken as a click on the bubble.
        return 0;
    }
    const int clicked = kmouse && kmouse->MBL == 1 ? 1 : 0;
    if (CurrentBubble) {
        StepBubble(clicked);
    } else if (WaitTicks > 0) {
        // May fall below zero on its last step, which is why the wait is tested with <= 0
        // elsewhere. A click ends it at once.
        WaitTicks = clicked ? 0 : WaitTicks - Delta;
    }
    // Runs in the same call that ended a bubble or wait, so the next bubble follows without an
    // empty frame between.
    RunCommands();
    return 0;
}

int TComicStripScreen::Talking() const {
    if (!CurrentBubble) return 0;
    const Bubble& b = *CurrentBubble;
    // With a voice the speaker talks for its length only, not for the hold after it; a silent
    // bubble talks for its whole reading time.
    return b.shownTicks < (b.voiceTicks > 0 ? b.voiceTicks : b.leastTicks) ? 1 : 0;
}

int TComicStripScreen::MouthOpen(int index) const {
    if (!Talking() || CurrentBubble->figure != index) return 0;
    // Open for the first kMouthTicks, closed for the next, and so on. A bubble without a figure
    // has index -1, which matches no slot.
    return static_cast<int>(CurrentBubble->shownTicks / kMouthTicks) % 2 == 0 ? 1 : 0;
}

void TComicStripScreen::DrawFigures() {
    for (size_t i = 0; i < Figures.size(); ++i) {
        const Figure& f = Figures[i];
        if (!f.shown) continue;
        DrawPictureCentred(f.picture, f.x, f.y);
        if (f.mouth && MouthOpen(static_cast<int>(i)))
            DrawPictureCentred(f.mouth, f.x + f.mouthX, f.y + f.mouthY);
    }
}

void TComicStripScreen::DrawBubble(const Bubble& b) {
    if (!BitMapFont20 || b.lines.empty()) return;
    double widest = 0;
    for (const String& line : b.lines) widest = std::max(widest, BitMapFont20->StringWidth(line));
    // A text 200 wide in two lines gives a frame of 244 by 78; centred on x 400 it starts at 278.
    // Rounding the corner keeps the pieces on whole pixels.
    const float w = std::round(static_cast<float>(widest) + 2 * kComicBubblePadX);
    const float h = static_cast<float>(b.lines.size()) * kComicLineHeight + 2 * kComicBubblePadY;
    const float x = std::round(b.x - w / 2), y = std::round(b.y - h / 2);
    plat::SetColor(255, 255, 255);
    plat::SetAlpha(0.97f);
    // The fill stays inside the frame pieces, as white under the round corners would show through
    // their clear outer part.
    ccDrawRect(x + kComicCornerW, y + kComicEdgeH, w - 2 * kComicCornerW, h - 2 * kComicEdgeH,
               nullptr);
    plat::SetAlpha(1);
    ComicTileAcross(ComicSlot(&TImages::bubbleTop), x + kComicCornerW, x + w - kComicCornerW, y);
    ComicTileAcross(ComicSlot(&TImages::bubbleBottom), x + kComicCornerW, x + w - kComicCornerW,
                    y + h - kComicEdgeH);
    ComicTileDown(ComicSlot(&TImages::bubbleLeft), y + kComicEdgeH, y + h - kComicEdgeH, x);
    ComicTileDown(ComicSlot(&TImages::bubbleRight), y + kComicEdgeH, y + h - kComicEdgeH,
                  x + w - kComicCornerW);
    // The corners come after the edges: they are 12 high where the sides start at 10, so they
    // cover the first two pixels of each side.
    DrawPictureFromCorner(ComicSlot(&TImages::bubbleTopLeft), x, y);
    DrawPictureFromCorner(ComicSlot(&TImages::bubbleTopRight), x + w - kComicCornerW, y);
    DrawPictureFromCorner(ComicSlot(&TImages::bubbleBottomLeft), x, y + h - kComicCornerH);
    DrawPictureFromCorner(ComicSlot(&TImages::bubbleBottomRight), x + w - kComicCornerW,
                          y + h - kComicCornerH);
    // The arrow hangs from the bottom edge towards the speaker.
    if (b.arrow == ComicArrow::Left) {
        // Starts four pixels above the bubble's lower end, so that the arrow overlaps the bottom
        // edge and joins it without a line between.
        DrawPictureFromCorner(ComicSlot(&TImages::bubbleArrowLeft), x + w * 0.25f - 30, y + h - 4);
    } else if (b.arrow == ComicArrow::Right) {
        DrawPictureFromCorner(ComicSlot(&TImages::bubbleArrowRight), x + w * 0.75f - 14, y + h - 4);
    }
    String text;
    for (size_t i = 0; i < b.lines.size(); ++i) text += (i ? u"\n" : u"") + b.lines[i];
    plat::SetColor(55, 0, 0);
    zqDrawMultiLineTextBitmapFont(text, x + kComicBubblePadX, y + kComicBubblePadY, BitMapFont20, 0,
                                  0, 0, 0, 0);
    // Back to white, or the pictures drawn next would take on the text's dark red.
    plat::SetColor(255, 255, 255);
}

void TComicStripScreen::DrawBands() {
    if (Bands <= 0) return;
    // How far each band is pushed out of the screen: at Bands 0.5 it is 70 of 140 pixels, so half
    // of each band shows.
    const float shift = (1.0f - Bands) * kComicBandHeight;
    if (QMImageRef top = ComicPicture(u"comicfadetop")) {
        DrawPictureCentred(top, static_cast<float>(ScreenWidth2), kComicBandHeight / 2 - shift);
    }
    if (QMImageRef bottom = ComicPicture(u"comicfadebottom")) {
        DrawPictureCentred(bottom, static_cast<float>(ScreenWidth2),
                           static_cast<float>(ScreenHeight) - kComicBandHeight / 2 + shift);
    }
}

int TComicStripScreen::Draw() {
    plat::Cls();
    plat::SetBlend(plat::ALPHABLEND);
    plat::SetColor(255, 255, 255);
    plat::SetAlpha(1);
    if (Background) {
        // A panning scene is drawn large enough that the pan never shows its edge.
        const float scale = 1.0f + Pan / static_cast<float>(ScreenWidth);
        // On a screen 800 wide a pan of 80 gives a scale of 1.1. A background as wide as the
        // screen then covers 880, starts flush with the left edge, and slides to -80, where its
        // right edge meets the screen's.
        const float offset = PanTicks > 0 ? -Pan * (Panned / PanTicks) : 0;
        plat::SetScale(scale, scale);
        DrawPictureCentred(Background, static_cast<float>(ScreenWidth2) * scale + offset,
                           static_cast<float>(ScreenHeight2) * scale, scale);
        // The figures and all that follows are placed in plain screen pixels, so the scale must
        // not carry over to them.
        plat::SetScale(1, 1);
    }
    DrawFigures();
    if (BirdAnimation && BirdTicks > 0) {
        const float r = std::min(BirdFlown / BirdTicks, 1.0f);
        BirdAnimation->Draw(BirdFromX + (BirdToX - BirdFromX) * r,
                            BirdFromY + (BirdToY - BirdFromY) * r);
    }
    if (FightAnimation) FightAnimation->Draw(FightX, FightY);
    // The bands lie over the scene but under the bubble and the skip button, which have to stay
    // readable.
    DrawBands();
    if (CurrentBubble) DrawBubble(*CurrentBubble);
    if (btnSkip && !Ended) btnSkip->Draw();
    return 0;
}
