#include "campaign/tutorial.h"

#include <algorithm>
#include <limits>

#include "dize/game_progress.h"
#include "dize/line_position.h"
#include "framework/errors.h"
#include "framework/game.h"
#include "framework/game_sound.h"
#include "framework/globals.h"
#include "framework/input_layer.h"
#include "framework/widgets/button.h"
#include "framework/widgets/button_builders.h"
#include "framework/widgets/studio_mouse.h"
#include "platform/core/string_util.h"
#include "resources/pak_manager.h"
#include "studio/game_text.h"
#include "studio/glow.h"
#include "studio/image_db.h"
#include "studio/save_records.h"
#include "studio/startup_globals.h"
#include "studio/studio_text.h"

std::shared_ptr<TTutorial> Tutorial;

int TTutorialMessage::Clear() {
    Name.clear();
    Image.reset();
    X = 0;
    Y = 0;
    Bubble.reset();
    return 0;
}

int TTutorialMessage::Draw() {
    if (Bubble) Bubble->Draw();
    return 0;
}

int TTutorialMessage::Logic() {
    if (Bubble) Bubble->Logic();
    return 0;
}

namespace {

// The bubble heights the script's height code selects; any other code is 56.
float BubbleHeight(int code) {
    static constexpr float kHeights[] = {34, 56, 84, 104, 132};
    return code >= 1 && code <= 5 ? kHeights[code - 1] : 56.0f;
}

// A script's number as it stands where it may stand: a bubble, its arrow and its width
// within a screen's size of the screen, so that nothing the bubble draws lies beyond what
// a float keeps to the pixel.
float Bounded(const String& field, int extent) {
    return static_cast<float>(std::clamp(plat::StringToInt(field), -extent, extent));
}

// An OBJECT line's entry, or none for a line that is ignored. A voice-over that is not a
// plain file name below the speech folder ends the game naming the line.
std::shared_ptr<TTutorialMessage> MessageOfLine(
    const String& line, int number, const std::function<void(const String& key)>& textKey) {
    const StringArray parts = zqSplitEqualSeperatedStringIntoLines(line);
    if (parts.size() < 2 || plat::Upper(parts[0]) != u"OBJECT") return nullptr;
    const StringArray fields = zqSplitCommaSeperatedStringIntoLines(parts[1]);
    if (fields.size() < 4) return nullptr;
    auto entry = std::make_shared<TTutorialMessage>();
    entry->Clear();
    entry->Name = fields[0];
    if (!fields[1].empty() && imdb) entry->Image = imdb->FindImage(fields[1]);
    entry->X = Bounded(fields[2], ScreenWidth);
    entry->Y = Bounded(fields[3], ScreenHeight);
    if (fields.size() >= 11) {
        const String& voice = fields[10];
        if (!voice.empty() && !IsPlainVoiceName(voice)) {
            ccRunTimeError(u"Error in tutorial script 'tutorial.dat', line " +
                               plat::IntToString(number) + u": the voice-over '" + voice +
                               u"' is not a lower-case .ogg file name",
                           1);
            return nullptr;
        }
        if (textKey) textKey(fields[4]);
        auto bubble = std::make_shared<TTutorialBubble>();
        // Every font number selects the same font.
        bubble->Init(TutorialText ? TutorialText->FindString(fields[4]) : String(), entry->X,
                     entry->Y, BitMapFont20, plat::StringToInt(fields[6]),
                     static_cast<int>(Bounded(fields[7], ScreenWidth / TTutorialBubble::kCell)),
                     Bounded(fields[8], ScreenWidth), BubbleHeight(plat::StringToInt(fields[9])),
                     voice);
        entry->Bubble = bubble;
    }
    return entry;
}

int MessageCount(const TTutorial& tutorial) {
    return tutorial.Messages ? static_cast<int>(tutorial.Messages->Count()) : 0;
}

}  // namespace

int TTutorial::Clear() {
    CurrentMessageIndex = 0;
    CurrentMessage.reset();
    Messages.reset();
    SkipButton.reset();
    MessageAnimation.reset();
    Glow.reset();
    GlowObject.reset();
    GlowButton.reset();
    SkippedTutorial = 0;
    Active = 0;
    OldMusicVolume = -1;
    return 0;
}

int TTutorial::ReadScript(plat::Stream& stream,
                          const std::function<void(const String& key)>& textKey) {
    Clear();
    Messages = std::make_shared<plat::TList<TTutorialMessage>>();
    for (int number = 1; !stream.Eof(); ++number) {
        if (auto entry = MessageOfLine(stream.ReadLine(), number, textKey))
            Messages->AddLast(entry);
    }
    return 1;
}

int TTutorial::LoadTutorial() {
    auto stream = pakManager ? pakManager->GetStream(u"tutorial.dat") : nullptr;
    if (!stream) {
        ccRunTimeError(u"Could not read file '" + ResourcesPath + u"tutorial.dat'", 1);
        return 0;
    }
    // A step whose text its table lacks would show an empty bubble: the start-up stops
    // naming the table and the text instead.
    ReadScript(*stream, [](const String& key) {
        if (!TutorialText) return;
        if (String lacked = LackedText(TutorialText.get(), u"tutorial.txt", key); !lacked.empty())
            ccRunTimeError(lacked, 1);
    });
    stream->Close();
    return 1;
}

int TTutorial::Init(int part) {
    if (!SkipButton) {
        SkipButton = zqMakeButton(u"skiptutorial", u"skiptutorialMO", 0, 0, 1);
        if (SkipButton) {
            SkipButton->SetPosition(static_cast<float>(ScreenWidth) - SkipButton->Width() - 15.0f,
                                    25.0f);
            SkipButton->ScaleOnMOMax = 1.15f;
        }
    }
    if (SkippedTutorial == 1 && part != 1) {
        CurrentMessageIndex = SKIP_MESSAGE_INDEX;
        SkipButton.reset();
        NextBubble();
        return 0;
    }
    SkippedTutorial = 0;
    if (part == 0) CurrentMessageIndex = kNoTutorial;
    if (part == 1) CurrentMessageIndex = 0;
    if (part == 2) CurrentMessageIndex = 37;
    if (Game) {
        if (Game->SpeechVolume > 0) Game->SpeechOn();
        if (CurrentMessageIndex != kNoTutorial && OldMusicVolume == -1) {
            OldMusicVolume = Game->MusicVolume;
            if (OldMusicVolume != 0) {
                Game->MusicSetVolume(OldMusicVolume / 3, 0);
                if (Game->MusicVolume > 0) Game->MusicOn();
            }
        }
    }
    Glow = QMGlow::Create(1.0f, 0.9f, 0.0f, 360.0f, 0);
    Active = 1;
    NextBubble();
    return 0;
}

int TTutorial::NextBubble() {
    if (GlowButton) GlowButton->GlowMode = 0;
    MessageAnimation.reset();
    WaitCheckAnimation.reset();
    // A finished-action pause belongs to the step it was started in.
    FinishedActionAnimation.reset();
    CurrentMessage.reset();
    Active = 0;
    GlowObject.reset();
    GlowButton.reset();
    ArrowAnimation.reset();
    // A negative step number (the record of a controller that never started) is no
    // tutorial: it would leave the tutorial active without a step. The largest number a
    // damaged record can hold would not survive the step forward either.
    if (CurrentMessageIndex < 0 || CurrentMessageIndex == std::numeric_limits<int>::max())
        CurrentMessageIndex = kNoTutorial;
    CurrentMessageIndex += 1;
    if (CurrentMessageIndex > MessageCount(*this)) return 0;
    if (TGameProgress::RunningGameType() == 0 && CurrentMessageIndex == RELAXED_SKIP2_FROM)
        CurrentMessageIndex = RELAXED_SKIP2_TO;
    // A short script may not reach the relaxed jump's target: the tutorial ends.
    if (CurrentMessageIndex > MessageCount(*this)) return 0;
    CurrentMessage = Messages->ValueAtIndex(CurrentMessageIndex - 1);
    Active = 1;
    DrawMessage = 1;
    if (CurrentMessage && CurrentMessage->Bubble) CurrentMessage->Bubble->FadeIn();
    return 0;
}

int TTutorial::IsTeaching() const {
    return Active != 0 && CurrentMessageIndex >= 1 && CurrentMessageIndex <= SKIP_MESSAGE_INDEX ? 1
                                                                                                : 0;
}

int TTutorial::Save(const plat::Ref<plat::Stream>& stream) {
    if (stream) stream->WriteInt(CurrentMessageIndex - 1);
    return 0;
}

int TTutorial::Load(const plat::Ref<plat::Stream>& stream) {
    if (!stream) return 0;
    // Save writes the step before the current one: -1 for a tutorial that never began, a
    // step of the script, the one past its end, or the step before the no-tutorial mark.
    const int saved = stream->ReadInt();
    if (saved < -1 || saved > kNoTutorial) throw DamagedRecordError();
    CurrentMessageIndex = saved;
    Glow = QMGlow::Create(1.0f, 0.9f, 0.0f, 360.0f, 0);
    NextBubble();
    return 0;
}

int TTutorial::GlowTheButton(const std::shared_ptr<TButton>& button) {
    if (GlowButton || !button) return 0;
    GlowButton = button;
    GlowButton->SetGlow(3, 0.0f, 1.0f, 0.0f, 0.5f);
    return 0;
}

int TTutorial::Logic() {
    if (!CurrentMessage) return 0;
    if (SkipButton) {
        SkipButton->Manage();
        if (SkipButton->Clicked) {
            SkippedTutorial = 1;
            CurrentMessageIndex = SKIP_MESSAGE_INDEX;
            NextBubble();
            SkipButton.reset();
            ccFlushAll();
            if (kmouse) kmouse->UpdateMouseClicks();
            if (Game) Game->SpeechStop();
        }
    }
    if (CurrentMessage) CurrentMessage->Logic();
    if (Glow) Glow->Logic();
    if (ArrowAnimation) BobTutorialArrow(*ArrowAnimation);
    LogicMessage();
    return 0;
}

int TTutorial::Draw() {
    if (!CurrentMessage) return 0;
    CurrentMessage->Draw();
    if (DrawMessage == 1) DrawMessageGraphics();
    if (SkipButton) SkipButton->Draw();
    return 0;
}

int TTutorial::DrawArrowAnimation(const std::shared_ptr<QMImage>& image, float x, float y,
                                  int direction) {
    if (!ArrowAnimation)
        ArrowAnimation =
            MakeTutorialArrow(x, y, direction == 1 ? y - kTutorialArrowBob : y + kTutorialArrowBob);
    if (image) image->Draw(ArrowAnimation->GetCurrentX(1), ArrowAnimation->GetCurrentY(1));
    return 0;
}
