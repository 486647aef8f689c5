// Operations of the game object that belong with the settings file, the sound layer,
// the tear-down and the debug overlay. Until those arrive they keep the loop running
// with the least each caller relies on; each is replaced whole by its real version.
#include <algorithm>

#include "framework/game.h"
#include "framework/pointer.h"
#include "platform/audio/audio.h"
#include "platform/graphics/graphics.h"

int TGame::IniUpdate(int) {
    return 0;
}

int TGame::RestoreMouseCoords() {
    plat::MoveMouse(Mouse->x, Mouse->y);
    return 0;
}

int TGame::TakeScreenshot() {
    return 0;
}

int TGame::DebugPrint() {
    return 0;
}

int TGame::GetMusicVolume() {
    return MusicVolume;
}

int TGame::MusicOff() {
    if (Music == 0) return 0;
    plat::PauseChannel(MusicChannel);
    Music = 0;
    return 1;
}

int TGame::MusicOn() {
    if (Music == 1) return 0;
    Music = 1;
    plat::ResumeChannel(MusicChannel);
    return 1;
}

int TGame::MusicChangeVolume(int delta) {
    MusicVolume = std::clamp(MusicVolume + delta, 0, 100);
    return 0;
}

int TGame::ToggleMusic() {
    return Music ? MusicOff() : MusicOn();
}

int TGame::MusicFadeInManage() {
    return 0;
}

int TGame::MusicFadeOutManage() {
    return 0;
}

int TGame::SpeechOff() {
    Speech = 0;
    plat::PauseChannel(SpeechChannel);
    return 1;
}

int TGame::SpeechOn() {
    if (Speech == 1) return 0;
    Speech = 1;
    plat::ResumeChannel(SpeechChannel);
    return 1;
}

int TGame::SpeechStop() {
    plat::StopChannel(SpeechChannel);
    return 0;
}

int TGame::SpeechChangeVolume(int delta) {
    SpeechVolume = std::clamp(SpeechVolume + delta, 0, 100);
    return 0;
}

int TGame::SoundChangeVolume(int delta) {
    SoundVolume = std::clamp(SoundVolume + delta, 0, 100);
    return 0;
}

int TGame::ToggleSound() {
    Sound = Sound ? 0 : 1;
    return 0;
}

int TGame::ChangeSoundDriver(const String& name, int) {
    SoundDriver = name;
    return 0;
}

int TGame::EscapeSoundPlay() {
    return 0;
}
