// The framework's application object: settings, folders, display state, sound
// switches, pause and focus, screens, fade, pointer and the logic clock.
//
// Exactly one exists, held by Game. The game's own subclass replaces the per-tick
// logic step (LogicWrapper); everything else is the framework's.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/string.h"

namespace plat {
class Sound;
class Channel;
class ImageFont;
}  // namespace plat

class TIniFile;
class TScreen;
class TGameSound;
class TChannelArray;
class TSprite;
class TFixedRateLogic;
class TDebugVar;
class TFPSCounter;
class TLoadingScreen;
class TGameFade;
class TMousePointer;
class THighScoreList;
class TProfile;
class TGameImage;

class TGame {
public:
    using Hook = std::function<int()>;

    TGame();
    virtual ~TGame();
    TGame(const TGame&) = delete;
    TGame& operator=(const TGame&) = delete;

    // With 0 the screen's logic runs right after the screen change of the same tick.
    static int LogicFix;

    std::shared_ptr<TIniFile> Ini;
    String VersionNumber;
    int FullScreen = 1;
    int ForceWindowedMode = 0;
    int Hertz = 60;
    int Depth = 0;
    int DesktopRefreshRate = 0;
    int GameRefreshRate = 0;
    int Fast = 0;
    int LastFlipSync = 0;
    int SlowMotion = 0;
    float SlowMotionSpeed = 0.25f;
    float CurrentSpeed = 1.0f;
    int WindowHandle = 0;
    int WindowX = 0, WindowY = 0;
    int ClientX = 0, ClientY = 0;
    float ScrollX = 0, ScrollY = 0;
    std::shared_ptr<TScreen> CurrentTScreen;
    std::shared_ptr<TScreen> DestinationTScreen;
    std::shared_ptr<TScreen> LastTScreen;
    int LagFix = 0;
    int VSync = 1;
    int FadeOnExit = 1;
    int NoTiming = 0;
    int NoTimingTicks = 1;
    int Driver = 0;
    String DirectXVersion;
    int FadeMouse = 0;
    int DesktopWidth = 0, DesktopHeight = 0;
    int FullScreenProcess = 0, FullScreenThread = 0;
    int WindowedProcess = 0, WindowedThread = 0;
    int DataInAppBundle = 0;
    int UseCorrectPath = 1;
    String SubPath = u"TallowmereGames/My Game/";
    String DataPrefix;
    String ImagePath;
    String SoundPath;
    String MusicPath;
    String SpeechPath;
    String MenuPath;
    String ProfilePath;
    String TextPath;
    String LevelsPath;
    int Sound = 1;
    int Music = 1;
    int Speech = 1;
    int SoundVolume = 100;
    int MusicVolume = 100;
    int CustomMusicVolume = 0;
    int SpeechVolume = 100;
    std::shared_ptr<plat::Sound> MusicSample;
    std::shared_ptr<plat::Channel> MusicChannel;
    String MusicFileName = u"none";
    String MusicName = u"none";
    int MusicLooped = 1;
    int MusicRestart = 1;
    int MusicStopped = 0;
    float MusicFadeIn = 50.0f;
    float MusicFadeInCounter = 0;
    float MusicFadeInDelay = 0;
    float MusicFadeOut = 1000.0f;
    float MusicFadeOutCounter = 0;
    float PauseFadeLength = 100.0f;
    float PauseFadeCounter = 0;
    int PauseFadeDirection = 0;
    std::shared_ptr<plat::Channel> SpecialChannel;
    int FadeMusic = 1;
    std::shared_ptr<TGameSound> EscapeSound;
    std::shared_ptr<plat::Channel> EscapeChannel;
    String SoundDriver = u"FreeAudio";
    std::shared_ptr<TChannelArray> Channels;
    std::shared_ptr<plat::Channel> SpeechChannel;
    int SpeechStopped = 0;
    std::shared_ptr<TSprite> SpritePaused;
    int FirstTime = 1;
    int InstantExit = 0;
    int Fade = 1;
    int NoFade = 0;
    int NoDraw = 0;
    int Particles = 80;
    int PortalSplash = 0;
    int PortalSplash2 = 0;
    int IntroShow = 0;
    int Paused = 0;
    int DimWhenPaused = 1;
    int PauseOnLossOfFocus = 0;
    int PauseOnLossOfFullScreenFocus = 0;
    int PausedMusicState = 1;   // copies Music at construction
    int PausedSpeechState = 1;  // copies Speech at construction
    int Suspended = 0;
    int BlockKeys = 0;
    int MaxLevels = 10;
    int TerminatedEvent = 0;
    Hook TerminatedUserFunction;
    int SuspendedEvent = 0;
    int IgnoreEscapeKey = 0;
    int IgnoreFrameworkKeys = 0;
    int IgnorePauseKey = 0;
    int IgnoreDebugKey = 0;
    String OSVersion = u"Mac OSX";
    Hook PausedUserFunction;
    Hook UserSuspendFunction;
    Hook UserResumeFunction;
    std::shared_ptr<TFixedRateLogic> FixedRateLogic;
    int Debug = 0;
    std::shared_ptr<plat::ImageFont> DebugImageFont;
    int DebugImageFontGap = 12;
    int DebugShadow = 1;
    int DebugShowFPSOnly = 0;
    float DebugPanel = 0.4f;
    int Debug1 = 0, Debug2 = 0;
    float Debug3 = 0, Debug4 = 0;
    int DebugDisplayX = 0, DebugDisplayY = 0;
    std::shared_ptr<TDebugVar> LogicTime;
    std::shared_ptr<TDebugVar> DrawTime;
    std::shared_ptr<TDebugVar> CodeTime;
    std::shared_ptr<TFPSCounter> FPS;
    int GraphicPlacement = 0;
    int gpX = 0, gpY = 0;
    std::shared_ptr<TLoadingScreen> LoadingScreen;
    std::shared_ptr<TScreen> ExitScreen;
    std::shared_ptr<TGameFade> GameFade;
    std::shared_ptr<TMousePointer> Mouse;
    std::shared_ptr<THighScoreList> HighScores;
    std::shared_ptr<TProfile> CurrentProfile;
    String ProfileName;
    int Region = 0, SubRegion = 0;
    // A quit was accepted: it ends the program whatever happens next (a fade-in that
    // cannot be cut into, a pause, the background, a screen handing over to another).
    int QuitAccepted = 0;
    // The exit fade of an accepted quit still has to start (a fade-in was running).
    int QuitPending = 0;

    // --- Initialisation and settings file.
    int Init(int soundDriverChoice, int unused);
    int IniFill();
    int IniExtract();
    int IniUpdate(int makeChangedMarker);
    static int MakeGoodExit();
    int CheckGoodExit();

    // --- Display, window and focus.
    int GraphicsCreate();
    int GetActiveWindowSafe();
    int SetPriority();
    int ToggleFullScreen();
    int ToggleVSync();
    int SetDriver(int driver);
    int DebugReset();
    // Draws the overlay while Debug is set; 1 after the frame-rate line alone.
    int DebugPrint();
    // What the overlay writes, one entry a line, and how many lines its panel holds.
    std::vector<String> DebugLines();
    int DebugLineCount() const;
    int SetGP(int x, int y);
    int CheckWindow();
    int SetWindowCoords();
    int SetClientCoords();
    int GameTerminated();
    int SpritePausedCreate(const std::shared_ptr<TGameImage>& image);
    int ShowPaused();
    // Saves the framework's current player when the screen named "game" is current.
    int SaveProfileOnGameScreen();

    // --- Folders.
    int SetDefaultPaths();
    int SetSubPath(const String& subPath, int inUserFolder);
    int SetSubPathWrapper(const String& subPath, int inUserFolder);
    int ApplySubPath();
    int SetImagePath(const String& folder);
    int SetSoundPath(const String& folder);
    int SetMusicPath(const String& folder);
    int SetSpeechPath(const String& folder);
    int SetMenuPath(const String& folder);
    int SetProfilePath(const String& folder);
    int SetTextPath(const String& folder);
    int SetLevelsPath(const String& folder);

    // --- Keys, pause and game speed.
    int ReadKeys();
    int TogglePause();
    int FastOn();
    int FastOff();
    int SlowMotionOn();
    int SlowMotionOff();
    int SetFlipSync();
    int Pause();
    int UnPause();

    // --- Main loop: the frame's ticks and one logic tick (1 full tick, 0 stopped
    // after the keys, -1 the program must end).
    int MainLogicLoop();
    // One logic tick: pointer, events, keys, fade, screen change and the screen's
    // logic, in that order.
    virtual int LogicWrapper();
    int DoPeekEvent();
    int ScreenDraw();
    int PostDraw();
    int ScreenChange();
    int Fading();

    // Duration in milliseconds to logic ticks at the current game speed, and back.
    float CalcAnimLength(int ms);
    float CalcAnimLengthFromFloat(float ms);
    int CalcMilliSecsFromFrames(int ticks);

    // --- Tear-down and profile folders.
    int Kill();
    int TakeScreenshot();
    int RestoreMouseCoords();
    int DeleteAllProfiles();
    int ProfileFolderInUse();
    int ParticlesSet(int amount, int save);
    int ParticlesChange(int step);

    // --- Music. Volumes are percent (0-100); fade lengths milliseconds, counters ticks.
    int MusicLoad(const String& file, int looped);
    int MusicSet(const std::shared_ptr<plat::Sound>& sound, const String& file, int looped);
    int MusicStop();
    int MusicPlay(int fadeIn, int customVolume, int startSilent);
    int MusicNone();
    // MusicVolume scaled by CustomMusicVolume when one is set.
    int GetMusicVolume();
    float MusicFadeInCalc();
    float MusicFadeOutCalc();
    int MusicFadeInApply();
    int MusicFadeOutApply();
    // Run every tick while neither paused nor suspended.
    int MusicFadeInManage();
    int MusicFadeOutManage();
    int MusicFadeOutSet(int length);
    int MusicSetVolume(int volume, int save);
    int MusicChangeVolume(int delta);
    int ToggleMusic();
    // 1 when the music was switched off, 0 when nothing was cued.
    int MusicOff();
    // 1 when the music was switched on, 0 when it already was.
    int MusicOn();
    float PauseFadeCalc();
    int PauseFadeApply();
    int PauseFadeManage();

    // --- Sound effects, speech and the escape sound. A channel variable is the
    // caller's own field, read and replaced through the reference.
    int ChannelsCreate(int count);
    int ChannelsKill();
    int ChangeSoundDriver(const String& name, int save);
    int SoundPlay(const std::shared_ptr<plat::Sound>& sound);
    int SoundPlaySameChannel(std::shared_ptr<plat::Channel>& channel,
                             const std::shared_ptr<plat::Sound>& sound);
    int SoundPlayReturnChannel(std::shared_ptr<plat::Channel>& channel,
                               const std::shared_ptr<plat::Sound>& sound, float rate);
    int GameSoundPlay(std::shared_ptr<plat::Channel>& channel, TGameSound& sound, float pan);
    int SoundSetVolume(int volume, int save);
    int SoundChangeVolume(int delta);
    int ToggleSound();
    int SoundOff();
    int SoundOn();
    int SpeechStop();
    int SpeechPlay(const std::shared_ptr<TGameSound>& sound, int interrupt);
    int SpeechSetVolume(int volume, int save);
    int SpeechChangeVolume(int delta);
    int SpeechOff();
    int SpeechOn();
    int StopChannels();
    int SetEscapeSound(const String& name);
    int EscapeSoundPlay();
    int MoveBar();
    int FadeOff();
};

// Thrown when another copy of the game already holds the per-user folder. It is not
// a run-time error: the program body lets it end the process at once, without the
// shutdown (which would write this copy's markers into the other copy's folder).
class SecondCopyRunning {};

// The one game object.
extern std::shared_ptr<TGame> Game;
