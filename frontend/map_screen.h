// The chapter map that opens each chapter: the valley with its eight chapters (those
// beyond the current one drawn locked), the current one glowing, the chapter's title and
// lines on a text box and the money so far. "Continue" zooms into the current chapter and
// hands the level screen back without loading or starting it again; "main menu" (or
// Escape) fades to the title.
#pragma once

#include <array>
#include <memory>

#include "framework/animation.h"
#include "framework/screen.h"
#include "framework/widgets/button.h"
#include "platform/core/string.h"
#include "studio/camera_zoom.h"
#include "studio/glow.h"

class TMapScreen : public TScreen {
public:
    static constexpr int kChapters = 8;
    // Where each chapter's picture is centred on the map, chapter 1 first; the map's art
    // is painted round these points.
    static constexpr std::array<float, kChapters> kChapterX = {150, 400, 640, 880,
                                                               875, 625, 385, 145};
    static constexpr std::array<float, kChapters> kChapterY = {150, 118, 170, 135,
                                                               430, 470, 415, 470};
    // The zoom into the chapter: from 1 to 1 + kZoomGain times over kZoomMs.
    static constexpr int kZoomMs = 1500;
    static constexpr float kZoomGain = 2.0f;

    // 1 to 8 (clamped); the chapter whose text shows and which the zoom goes into.
    int Chapter = 1;
    int Money = 0;
    // The chapter's title and its lines, from the game's texts.
    String ChapterTitle;
    String ChapterText;
    std::shared_ptr<TCameraZoom> Camera = std::make_shared<TCameraZoom>();
    std::shared_ptr<QMGlow> Glow;
    // Runs from "Continue" to the hand-over; none before.
    std::shared_ptr<TAnimation> ZoomAnimation;
    TButtonRef btnContinue;
    TButtonRef btnMainMenu;

    // The chapter, the money shown and the chapter's texts; the zoom back to none.
    int Init(int chapter, int money);
    int Load() override;
    int Start() override;
    int Logic() override;
    int Draw() override;
    // Escape is the way to the main menu.
    int SetEscDestination() override;

    // The player's two choices.
    void ContinueToLevel();
    void BackToMainMenu();
    // 1 while the zoom runs.
    int Zooming() const;
    // The zoom this tick asks for: 1 at its start, 1 + kZoomGain at its end.
    float ZoomAmount() const;

private:
    // After the zoom: the campaign moves on and the level screen is current again.
    void HandOver();
    void DrawChapters();
    void DrawTexts();
};

extern std::shared_ptr<TMapScreen> MapScreen;
