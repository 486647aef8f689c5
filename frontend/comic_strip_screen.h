// The story comics: a comic's script played as a little scene: a background (panning
// or still), figures that change pose, glide about and talk in bubbles with their mouths
// moving to their voices, sounds, a bird, the cartoon fight and the fade bands. A left
// click ends a bubble or a wait early; Escape or the skip button ends the comic. From the
// campaign the comic hands on to the campaign's next entry, from the comic gallery it
// goes back to the trophy room.
#pragma once

#include <memory>
#include <vector>

#include "framework/screen.h"
#include "framework/widgets/button.h"
#include "frontend/comic_script.h"
#include "studio/image_db.h"

class TGameChannel;
class TGameSound;

class TComicStripScreen : public TScreen {
public:
    static constexpr int kComics = 10;
    // The story's last comic, which unlocks the epilogue and extra mode.
    static constexpr int kStoryEnd = 9;
    // The scripts' times are logic ticks, 200 a second.
    static constexpr double kTicksPerSecond = 200;
    // A mouth's open and shut turns while its figure's voice plays, in ticks.
    static constexpr float kMouthTicks = 24;
    // A silent bubble stays this long plus kReadTicksPerChar per character; a voiced
    // one as long as its voice lasts and kVoiceHoldTicks more.
    static constexpr float kReadTicks = 400;
    static constexpr float kReadTicksPerChar = 14;
    static constexpr float kVoiceHoldTicks = 200;

    // 1: back to the trophy room (the gallery's way in), 2: on with the campaign.
    int ReturnScreen = 2;
    int ComicNumber = 0;
    ComicScript Script;

    struct Figure {
        String name;
        QMImageRef picture;
        QMImageRef mouth;
        float mouthX = 0, mouthY = 0;
        float x = 0, y = 0;
        float fromX = 0, fromY = 0, toX = 0, toY = 0;
        float moveTicks = 0, moved = 0;
        int shown = 0;
    };
    std::vector<Figure> Figures;

    struct Bubble {
        int figure = -1;
        std::vector<String> lines;
        float x = 0, y = 0;
        ComicArrow arrow = ComicArrow::None;
        std::shared_ptr<TGameSound> voice;
        float shownTicks = 0;
        // How long the bubble stays without a click.
        float leastTicks = 0;
        // How long its voice lasts; 0 for a silent bubble. The bubble is timed by the
        // voice's own length, not by the speech channel, which never plays on a machine
        // without sound or with speech switched off: the bubble must stay up there too.
        float voiceTicks = 0;
    };
    // The bubble shown, the comic waiting for it; none between bubbles.
    std::shared_ptr<Bubble> CurrentBubble;

    // The next command to run.
    size_t NextCommand = 0;
    // Ticks left of a WAIT.
    float WaitTicks = 0;
    // 1 once the comic has ended (by its END, a skip or Escape).
    int Ended = 0;

    QMImageRef Background;
    float Pan = 0, PanTicks = 0, Panned = 0;

    QMAnimationRef BirdAnimation;
    float BirdFromX = 0, BirdFromY = 0, BirdToX = 0, BirdToY = 0, BirdTicks = 0, BirdFlown = 0;
    QMAnimationRef FightAnimation;
    float FightX = 0, FightY = 0, FightTicks = 0;
    // 0 bands out of sight, 1 in place; moving towards BandsTarget at BandsSpeed a tick.
    float Bands = 0, BandsTarget = 0, BandsSpeed = 0;

    struct Loop {
        String name;
        std::shared_ptr<TGameChannel> channel;
    };
    std::vector<Loop> Loops;
    TButtonRef btnSkip;

    // Comic n from the campaign: its script read and checked; comic 9 also unlocks the
    // epilogue and extra mode and, when it ends (or is skipped), enters the money in the
    // high scores of relaxed, normal or expert, as the campaign moves past it.
    int Init(int n);
    // Comic n from the comic gallery: back to the trophy room, nothing unlocked.
    int InitFromGallery(int n);
    int Load() override;
    int Start() override;
    int Logic() override;
    int Draw() override;

    // Ends the comic at once: the voice and every loop stopped, and the fade to where
    // ReturnScreen leads.
    void SkipStrip();

    // 1 while the current bubble's speaker talks: through its voice, or through its
    // reading time when it is silent.
    int Talking() const;

    // Where a bubble's voice is read from: its name below the speech folder.
    static String VoicePath(const String& voice);

    // Plays a script that has been read and checked, from its first command.
    void UseScript(ComicScript script);

private:
    // Reads comic n's script; a broken or missing one is fatal.
    void ReadScript(int n);
    void Reset();
    // Runs commands up to the next one the comic waits for.
    void RunCommands();
    void Run(const ComicCommand& command);
    void Animate();
    void StepBubble(int clicked);
    void EndBubble();
    void StopLoops();
    int FigureIndex(const String& name) const;
    void DrawFigures();
    void DrawBubble(const Bubble& bubble);
    void DrawBands();
    int MouthOpen(int index) const;
    void EnterHighScore();
};

extern std::shared_ptr<TComicStripScreen> ComicStripScreen;
