// Every screen and window of the game in a set state, reached in the real program the
// way a player reaches it (pushed keys and clicks, the game's own calls where a player
// would need minutes of play), for the gallery (each state drawn on a private Xvfb and
// written as a picture) and for the layout test (each window's geometry as the game
// draws it). A new screen is one more line in ScreenStates() with the steps that reach
// it and, for a window, what makes up the window.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../level_screen_gl/level_on_screen.h"
#include "framework/widgets/button.h"
#include "platform/graphics/image.h"

namespace gallery {

// The picture a slot of the game's pictures holds, loaded; none when the slot is empty.
plat::ImagePtr SlotImage(QMImageRef TImages::*slot);

// A rectangle in screen pixels, edges included from x0/y0, excluded at x1/y1.
struct Rect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float Width() const { return x1 - x0; }
    float Height() const { return y1 - y0; }
    bool Contains(const Rect& r, float slack = 0.5f) const {
        return r.x0 >= x0 - slack && r.y0 >= y0 - slack && r.x1 <= x1 + slack && r.y1 <= y1 + slack;
    }
    bool Overlaps(const Rect& r) const {
        return r.x0 < x1 - 0.5f && x0 < r.x1 - 0.5f && r.y0 < y1 - 0.5f && y0 < r.y1 - 0.5f;
    }
    Rect Inset(float dx, float dy) const { return {x0 + dx, y0 + dy, x1 - dx, y1 - dy}; }
};
std::string Describe(const Rect& r);

// A picture of the window: the game's picture object, and the rim of its frame (in the
// picture's own pixels, so it shrinks with the picture as drawn) where no text may
// stand.
struct WindowPicture {
    std::function<plat::ImagePtr()> image;
    float rim = 0;
};

// A text the window draws in a font of the system's (not one of the game's bitmap
// fonts): where its label object says it stands, at its own measure.
struct LabelText {
    String text;
    Rect rect;
};

// A picture of the window that is a box of its own (a panel, a banner): a text over
// it must lie inside it (less its rim) rather than in the window's inside.
using TextBox = WindowPicture;

// What makes up one window: its picture, its buttons and the texts that have boxes of
// their own. Every text drawn after the window's picture over it belongs to the window.
// A window drawn as a plain panel (a dialog without a picture) gives its area instead,
// and the texts of its labels.
struct WindowParts {
    WindowPicture picture;
    std::function<std::vector<TButtonRef>()> buttons;
    std::vector<TextBox> boxes;
    std::function<std::optional<Rect>()> area = {};
    std::function<std::vector<LabelText>()> labels = {};
    // Other parts that must lie inside the window's inside (a list), by name.
    std::function<std::vector<std::pair<std::string, Rect>>()> others = {};
    // For a window that other layers are drawn over (the shop and the spell book under the
    // HUD and the tool bar, the customer list under the tooltips): draws the window alone,
    // so that only its own texts are counted as its, and what is drawn over it is held
    // clear of its frame and texts.
    std::function<void()> drawAlone = {};
    // The window is the level's message window: the one state where it may be open.
    bool message = false;
    // Pictures drawn as lines between rows of text (a table's rules): no letter may touch
    // one.
    std::vector<std::function<plat::ImagePtr()>> lines = {};
};

class ScreenTour;
struct ScreenState {
    const char* name;
    std::function<void(ScreenTour&)> reach;
    // Only for the states that show a window.
    std::optional<WindowParts> window;
};

// Every state, in the order of the contact sheet.
const std::vector<ScreenState>& ScreenStates();

// The fixture: the level screen's (start-up with a fresh per-user folder, a fake
// clock, pushed input) with the steps the states share.
class ScreenTour : public starttest::LevelOnScreen {
public:
    using LevelOnScreen::ClickAt;
    using LevelOnScreen::ClickButton;
    using LevelOnScreen::ClickOn;
    using LevelOnScreen::Frame;
    using LevelOnScreen::Frames;
    using LevelOnScreen::FramesUntil;
    using LevelOnScreen::Key;
    using LevelOnScreen::Ticks;
    // The state reached, the screen drawn as the loop draws it (no pointer, no fade).
    // A message window left open over a state that does not show one fails it: it takes
    // the input, so the steps after it did not do what they meant.
    void Reach(const ScreenState& state);
    void Draw() { Game->CurrentTScreen->Draw(); }

    // Steps the table uses.
    void FirstStartPrompt();
    void TitleAtRest();
    // The trophy room from the title, fully faded in, with these trophies won since the
    // last visit.
    void TrophyRoom(std::initializer_list<int> waiting);
    void ModeChooser();
    // A new normal game from the title up to its comic, or on to the chapter map.
    void NewGameToStory(bool map);
    // A level of the mode (0 relaxed to 4 extra; 5: the tutorial's first level) with the
    // HUD full: five customers (or as many as given, at least the level's own) with their
    // orders on it, money and time running.
    void LevelWithFullHud(int gameType, bool closeStartMessage = true, int customers = 5);
    // A new normal game's first level played through the tutorial up to the step, its
    // bubble shown.
    void TutorialStep(int step);
    // The message window shown (within a few frames) closed with its OK button.
    void CloseMessage();
    void PauseMenuOpen();
    void PressButton(const TMenuRef& menu, const char16_t* name);
    void Point(int x, int y);
    // The shop open at the page over a normal level with that many customers.
    void OpenShopPage(const char16_t* page, int customers = 5);
    // A sheep put in the relaxed level's pen: her wool grown and ready (shorn: false), or
    // shorn by the heroine a moment ago, her wool on the plank (shorn: true).
    void SheepPen(bool shorn);
    void LevelWindow(int which);
    void RemoveQuestion();
    // A free-mode farm with its side quest brought to that state by play: the envelope
    // (1), the letter (2), the order on the HUD (3), thanks (4), failure (5), or the
    // rank announcement (6).
    void SideQuestIn(int state);
    // A new free-mode game with its start message closed.
    void FreeModeFarm();
    void TrophyFlyingIn();
    // The book opened at 37 %, or (castCloud) a cloud cast from it with a full meter on
    // the farm's first crop field.
    void SpellBook(bool castCloud);
    void FadeTo(const std::shared_ptr<TScreen>& screen);
    // A bonus sale entered from a level: its round-start window (stage 0), a round under
    // way with a unit just sold (1), a round's result counted up (2), a full stall sold out
    // with its trophies' banner in (3), or a stall with nothing to sell (4).
    void BonusSale(int stage);
};

}  // namespace gallery
