/*
 * Brings the running game to a set of named screens and describes the windows among them, so that
 * their panels, buttons and texts can be measured. ScreenStates() is the table of recipes, and
 * Reach() runs one of them and then looks for a message left lying over the result. The recipes
 * build on one another: ToTitle() or LevelWithFullHud() lays the ground, clicks, keys and direct
 * writes to the saved progress do the rest, and FramesUntil() waits until the game has settled.
 * The window descriptions are callables that read the global game objects when called, so they
 * need the recipe to have run first. A gtest ASSERT ends just the function it stands in, which is
 * why several steps test HasFatalFailure() after calling another.
 */
#include "screen_tour.h"

#include <cstdio>

#include "campaign/customer.h"
#include "campaign/dize_shop.h"
#include "campaign/game_menu.h"
#include "campaign/level_complete_window.h"
#include "campaign/level_data.h"
#include "campaign/level_messages.h"
#include "campaign/level_progress.h"
#include "campaign/message_window.h"
#include "campaign/spell_book.h"
#include "campaign/trophies.h"
#include "dize/farmplay.h"
#include "dize/game_progress.h"
#include "dize/magic_admin.h"
#include "dize/objects/sheep.h"
#include "dize/play_shell.h"
#include "dize/side_quest.h"
#include "framework/widgets/list_box.h"
#include "frontend/bonus_game_screen.h"
#include "frontend/comic_strip_window.h"
#include "frontend/game_screen.h"
#include "frontend/high_scores_window.h"
#include "frontend/options_window.h"
#include "frontend/trophy_room.h"
#include "platform/system/random.h"
#include "studio/game_text.h"
#include "studio/image_db.h"
#include "studio/picture_slots.h"
#include "studio/qb_player_manager.h"

namespace gallery {

// Looks the picture up through a pointer to member, so callers can name a slot before any picture
// is loaded. The result is null when the slot is empty, or when the picture has no pixels even
// after the load.
plat::ImagePtr SlotImage(QMImageRef TImages::*slot) {
    const QMImageRef picture = ImageSlot(slot);
    // Loads on demand: a picture the game has not drawn yet still has to give its pixels here.
    // Without an image database the load is skipped and the function ends in null.
    if (picture && !picture->image && imdb) imdb->Load(picture);
    return picture && picture->image ? picture->image->image : nullptr;
}

// Formats the corners for failure messages, rounded to whole pixels: 10.6 prints as 11. snprintf
// cuts a longer text to the buffer instead of writing past it.
std::string Describe(const Rect& r) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)-(%.0f, %.0f)", r.x0, r.y0, r.x1, r.y1);
    return text;
}

namespace {

using W = TPlayShell::Window;

// The HUD bar has dropped in, bounced and stands at its place.
bool HudAtRest() {
    // Both conditions are needed: the position alone could be 0 before the bounce has been played,
    // and the bounce flag says nothing of where the bar stands now.
    return gameGUI->HudBounced && gameGUI->HudCurrentPositionX == 0;
}

// Unwraps a game image to its platform image and passes a null reference on as null, so a window
// without a background needs no check by the caller.
plat::ImagePtr Of(const TGameImageRef& picture) {
    return picture ? picture->image : nullptr;
}

// Joins the buttons of several menus in the order given. Null menus are skipped, so a menu that
// has not been created adds nothing instead of crashing; the buttons are shared with the menu, not
// copied.
std::vector<TButtonRef> Buttons(std::initializer_list<TMenuRef> menus) {
    std::vector<TButtonRef> out;
    for (const TMenuRef& menu : menus)
        if (menu)
            for (const TButtonRef& b : *menu) out.push_back(b);
    return out;
}

// The wooden frames of our panel pictures (the frame and the 2 px it stands in from the
// picture's edge): the popup windows', the customer list's, the shop's and the small
// name prompt's narrower one.
constexpr float kPopupRim = 30;
constexpr float kListRim = 26;
constexpr float kShopRim = 32;
constexpr float kPromptRim = 14;
// The spell book's leather cover round its pages.
constexpr float kBookRim = 28;
// The banner a window's heading stands on.
const TextBox kBanner{[] { return SlotImage(&TImages::banner); }, 0};

// Takes the buttons as a callable and not as a list, because the table is built once, before the
// recipes have opened the windows whose buttons are wanted.
WindowParts Popup(std::function<std::vector<TButtonRef>()> buttons,
                  std::vector<TextBox> boxes = {}) {
    // The picture is wrapped in a lambda too, so the slot is looked up, and loaded if need be, at
    // the time the panel is measured.
    return {{[] { return SlotImage(&TImages::backgroundPopup); }, kPopupRim},
            std::move(buttons),
            std::move(boxes)};
}

// The side quest's buttons of the window it shows.
std::vector<TButtonRef> SideQuestButtons() {
    const TSideQuest* side = gameplay->farmplay->sideQuest.get();
    // Without a side quest there are no buttons to measure, so an empty list is returned instead
    // of following the null pointer.
    if (!side) return {};
    // The two closing messages have a single OK button; the other states fall to the Yes and No
    // pair of the letter. A new state with other buttons needs its own case here, or it is
    // measured with that pair.
    switch (side->questState) {
        case TSideQuest::questStateQuestOverMessage:
        case TSideQuest::questStateQuestFailedMessage:
            return {side->btnOK};
        default:
            return {side->btnYes, side->btnNo};
    }
}

// Describes one of the play shell's windows by its identifier. The window object is looked up anew
// at each call for the buttons, so nothing of it is kept in the table.
WindowParts LevelWindowParts(W which, QMImageRef TImages::*picture, float rim,
                             std::vector<TextBox> boxes = {}) {
    return {{[picture] { return SlotImage(picture); }, rim},
            [which] {
                // The cast gives null both for a missing window and for one of another type;
                // either way the list of buttons comes back empty.
                auto* window = dynamic_cast<TLevelWindowMotion*>(TPlayShell::WindowOf(which));
                return window ? Buttons({window->Menu}) : std::vector<TButtonRef>{};
            },
            std::move(boxes)};
}

// The message window in either layout: its paper and the OK button. Its picture's clear
// sky may reach over the frame; the tips layout content test holds the picture's pixels
// to the paper.
WindowParts MessageParts(QMImageRef TImages::*paper, std::vector<TextBox> boxes) {
    WindowParts parts{{[paper] { return SlotImage(paper); }, kPopupRim},
                      [] {
                          // The conditional makes a temporary smart pointer, whose life the const
                          // reference extends to the end of the lambda, so the window stays alive
                          // while its buttons are collected.
                          const auto& window =
                              LevelMessages ? LevelMessages->MessageWindow : nullptr;
                          return window ? Buttons({window->Menu}) : std::vector<TButtonRef>{};
                      },
                      std::move(boxes)};
    // Reach() reads this flag: for a state that is itself a message, an open message is the aim
    // and must not be reported as a stray one.
    parts.message = true;
    return parts;
}

// Gives the open message window, or null. The pointer is borrowed from LevelMessages, so ask again
// after running frames instead of keeping it.
const TMessageWindow* OpenMessage() {
    const TMessageWindow* window = LevelMessages ? LevelMessages->MessageWindow.get() : nullptr;
    // An active window counts only while the game screen is the current one; a message left open
    // behind the trophy room, for instance, is not drawn over what is being measured.
    return window && window->Active && Game && Game->CurrentTScreen == GameScreen ? window
                                                                                  : nullptr;
}

// The page's name is the name of its button in the shop, and chooses here which item menu is
// measured along with the shop's own buttons and the page buttons.
WindowParts ShopParts(const char16_t* page) {
    // Copied into a String that the lambda captures by value, so the comparisons below compare
    // text and do not depend on the pointer passed in.
    const String name = page;
    // The members are filled by position, so the empty braces must stay: taking one out would hand
    // the drawing callable at the end to a different member.
    return {{[] { return SlotImage(&TImages::backgroundShop); }, kShopRim},
            [name] {
                TDizeShop& shop = *gameplay->DizeShop;
                // A name that is neither the animals' nor the makers' page falls through to the
                // crops, so a misspelt page would be measured with the crop buttons.
                const TMenuRef items = name == u"shopanimals"  ? shop.MenuAnimals
                                       : name == u"shopmakers" ? shop.MenuMakers
                                                               : shop.MenuCrops;
                return Buttons({shop.Menu, shop.MenuPages, items});
            },
            {},
            {},
            {},
            {},
            [] { gameplay->DizeShop->Draw(); }};
}

// A label's text where it draws it: its alignment (0 left, 1 centred, 2 right) about
// its point, its own width and height.
void AddLabel(std::vector<LabelText>& out, const TLabelRef& label, float dx, float dy) {
    // A label that is missing, hidden or empty draws nothing, so it adds no rectangle that could
    // be taken for an overlap.
    if (!label || !label->Visible || label->Text.empty()) return;
    const float w = label->CalcWidth(), h = label->CalcHeight();
    // Turns the anchor into the left edge. For a text 100 wide at X 200 with no offset, alignment
    // 0 starts at 200, 1 at 150 and 2 at 100.
    const float x = label->X + dx - (label->Alignment == 1 ? w / 2 : label->Alignment == 2 ? w : 0);
    const float y = label->Y + dy - (label->CentreVertically ? h / 2 : 0);
    out.push_back({label->Text, {x, y, x + w, y + h}});
}

// Takes a callable that finds the dialog, since the dialog may not exist when the table is built.
// Each part asks for it again and answers with nothing when it is null.
WindowParts DialogParts(std::function<TDialog*()> dialog, float rim = 0) {
    WindowParts parts{{[dialog] {
                           TDialog* d = dialog();
                           return d ? Of(d->Background) : nullptr;
                       },
                       rim},
                      [dialog] {
                          TDialog* d = dialog();
                          return d ? Buttons({d->Menu}) : std::vector<TButtonRef>{};
                      },
                      {}};
    // Gives the dialog's own rectangle from its position and size. The empty optional tells the
    // caller that there is no dialog, which a rectangle of zeros would not.
    parts.area = [dialog]() -> std::optional<Rect> {
        TDialog* d = dialog();
        if (!d) return std::nullopt;
        // The offsets are added to the resting position, so the area follows the dialog to where
        // it stands at the moment, even part way through a slide.
        const float x = static_cast<float>(d->x) + d->OffsetX;
        const float y = static_cast<float>(d->y) + d->OffsetY;
        return Rect{x, y, x + static_cast<float>(d->w), y + static_cast<float>(d->h)};
    };
    // The caption and the header are labels of the dialog and not buttons of its menu, so they are
    // gathered here, shifted by the same offsets as the panel.
    parts.labels = [dialog] {
        std::vector<LabelText> out;
        if (TDialog* d = dialog()) {
            AddLabel(out, d->Caption, d->OffsetX, d->OffsetY);
            AddLabel(out, d->TextHeader, d->OffsetX, d->OffsetY);
        }
        return out;
    };
    return parts;
}

}  // namespace

// Returns the one table, built at the first call and shared by later ones. An entry is a name, the
// recipe that reaches it and, for the windows to be measured, their description; std::nullopt
// marks a screen that has none.
const std::vector<ScreenState>& ScreenStates() {
    static const std::vector<ScreenState> states = {
        {"name_entry", [](ScreenTour& t) { t.FirstStartPrompt(); },
         DialogParts([] { return static_cast<TDialog*>(TitleScreen->EnterName.get()); },
                     kPromptRim)},
        {"title", [](ScreenTour& t) { t.TitleAtRest(); }, std::nullopt},
        {"player_chooser",
         [](ScreenTour& t) {
             t.TitleAtRest();
             // The chooser is opened by its button, then the pointer is moved away to the corner,
             // so that no highlight of the button under it remains in the picture.
             t.ClickButton(TitleScreen->btnChangePlayer);
             t.Point(5, 5);
             t.Frames(80);
         },
         [] {
             // On the popup's panel.
             WindowParts parts = DialogParts(
                 [] { return static_cast<TDialog*>(TitleScreen->PlayerManager.get()); }, kPopupRim);
             // DialogParts leaves the boxes empty, so the banner is added afterwards. The lambda
             // around these lines is called on the spot, and its result is what the table stores.
             parts.boxes = {kBanner};  // its heading
             parts.others = [] {
                 std::vector<std::pair<std::string, Rect>> out;
                 const TListBoxRef& list = TitleScreen->PlayerManager->ListBox;
                 // The list may have no box yet; then nothing is reported instead of a rectangle
                 // made from a null pointer.
                 if (list && list->Box) {
                     const TBox& b = *list->Box;
                     // The box holds a corner and a size, while Rect wants two corners: X 100 with
                     // W 300 becomes 100 to 400.
                     out.push_back({"the list of players", {b.X, b.Y, b.X + b.W, b.Y + b.H}});
                 }
                 return out;
             };
             return parts;
         }()},
        {"options",
         [](ScreenTour& t) {
             t.TitleAtRest();
             // The screen's menu is held under a more general type. Were it no TMenu, the cast
             // would give null and PressButton() would fail with the button's name instead of
             // crashing.
             t.PressButton(std::dynamic_pointer_cast<TMenu>(TitleScreen->Menu), u"options");
             t.Frames(100);
         },
         WindowParts{{[] { return Of(OptionsWindow->Background); }, kPopupRim},
                     [] { return Buttons({OptionsWindow->Menu}); },
                     {}}},
        {"mode_chooser", [](ScreenTour& t) { t.ModeChooser(); },
         Popup(
             [] {
                 // The mode buttons are members of the title screen, so they are listed by hand
                 // instead of through Buttons(). A mode added to the chooser must be added here to
                 // be measured.
                 const TTitleScreen& s = *TitleScreen;
                 return std::vector<TButtonRef>{s.btnRelaxed,  s.btnNormal, s.btnExpert,
                                                s.btnFreemode, s.btnExtra,  s.btnClose};
             },
             {kBanner})},
        {"mode_chooser_tooltip",
         [](ScreenTour& t) {
             t.ModeChooser();
             const TButtonRef b = TitleScreen->btnExpert;  // padlocked: how it opens
             t.Point(static_cast<int>(b->x) + b->w / 2, static_cast<int>(b->y) + b->h / 2);
             t.Frames(80);
         },
         std::nullopt},
        {"comic",
         [](ScreenTour& t) {
             // The first comic's first talk bubble, a moment after it opens.
             t.NewGameToStory(false);
             // The wait depends on the bubble's own tick count and not on a fixed number of
             // frames, so the time taken to open the strip does not change how far the bubble has
             // come.
             t.FramesUntil(
                 [] {
                     const auto& bubble = ComicStripScreen->CurrentBubble;
                     return bubble && bubble->shownTicks > 40;
                 },
                 2000);
         },
         std::nullopt},
        {"chapter_map", [](ScreenTour& t) { t.NewGameToStory(true); }, std::nullopt},
        {"chapter_map_zoom",
         [](ScreenTour& t) {
             t.NewGameToStory(true);
             t.ClickButton(MapScreen->btnContinue);
             // Stops the zoom part way, at the first frame where the amount has reached 2, so the
             // picture shows the map while it is moving in.
             t.FramesUntil([] { return MapScreen->ZoomAmount() >= 2.0f; }, 600);
         },
         std::nullopt},
        {"comic_fight",
         [](ScreenTour& t) {
             // The eighth comic from the gallery, its first bubble cut short by a click.
             t.TitleAtRest();
             // Enters the strip directly by its number, without playing the game that far.
             // InitFromGallery() must come before the fade, so that the screen is set up when it
             // is first shown.
             ComicStripScreen->InitFromGallery(8);
             t.FadeTo(ComicStripScreen);
             t.ClickAt(512, 700);
             t.Frames(60);
         },
         std::nullopt},
        {"bonus_game", [](ScreenTour& t) { t.BonusSale(0); }, std::nullopt},
        {"bonus_game_round", [](ScreenTour& t) { t.BonusSale(1); }, std::nullopt},
        {"bonus_game_result", [](ScreenTour& t) { t.BonusSale(2); }, std::nullopt},
        {"bonus_game_trophy", [](ScreenTour& t) { t.BonusSale(3); }, std::nullopt},
        {"bonus_game_empty", [](ScreenTour& t) { t.BonusSale(4); }, std::nullopt},
        {"trophy_room",
         [](ScreenTour& t) {
             t.LevelWithFullHud(1);
             t.PauseMenuOpen();
             // The button only starts the change of screen, so the next line waits for the trophy
             // room to be current; the further 150 frames let it settle.
             t.PressButton(gameGUI->gameMenu->Buttons(), u"trophyroom");
             t.FramesUntil([] { return Game->CurrentTScreen == TrophyRoomScreen; }, 400);
             t.Frames(150);
         },
         std::nullopt},
        // Trophies 2, 3 and 4 won since the last visit: trophy 2 swelling with its flash.
        {"trophy_reveal",
         [](ScreenTour& t) {
             t.TrophyRoom({2, 3, 4});
             t.FramesUntil(
                 [] {
                     const auto trophy = TrophyRoomScreen->FindTrophy(2);
                     const auto& reveal = trophy ? trophy->FadeInAnimation : nullptr;
                     // Catches the first fifth of phase 1. The ratio is tested together with the
                     // phase, since a small ratio in another phase would be a different picture.
                     return reveal && reveal->CurrentPhase == 1 && reveal->GetRatio() < 0.2f;
                 },
                 800);
         },
         std::nullopt},
        {"trophy_tooltip",
         [](ScreenTour& t) {
             t.TrophyRoom({});
             t.Point(228, 592);
             t.Frames(120);
         },
         std::nullopt},
        {"high_scores",
         [](ScreenTour& t) {
             t.TrophyRoom({});
             t.PressButton(std::dynamic_pointer_cast<TMenu>(TrophyRoomScreen->Menu), u"highscore");
             t.Point(5, 5);
             t.Frames(300);
         },
         [] {
             WindowParts parts = Popup(
                 [] {
                     return Buttons({HighScoresWindow->Menu, HighScoresWindow->TabMenu});
                 },
                 {kBanner});
             // Added after Popup(), which has no argument for ruled lines. The picture is again
             // looked up only when the callable runs.
             parts.lines = {[] { return SlotImage(&TImages::bonusLine); }};  // the rows' rules
             return parts;
         }()},
        {"comic_gallery",
         [](ScreenTour& t) {
             t.TrophyRoom({});
             // Two strips are unlocked before the button opens the window, so the gallery is built
             // with both open. The index counts from zero.
             currentProfile->savedata->UnlockedComicStrips[0] = 1;
             currentProfile->savedata->UnlockedComicStrips[1] = 1;
             t.PressButton(std::dynamic_pointer_cast<TMenu>(TrophyRoomScreen->Menu),
                           u"comicstrips");
             float x = 0, y = 0;
             // StripCentre() returns its answer through the two float references. Asking for the
             // place keeps the pointer on the strip if the gallery's layout changes.
             TComicStripWindow::StripCentre(2, x, y);
             t.Point(static_cast<int>(x), static_cast<int>(y));
             t.Frames(100);
         },
         Popup([] { return Buttons({ComicStripWindow->Menu}); }, {kBanner})},
        {"ranking",
         [](ScreenTour& t) {
             t.FreeModeFarm();
             t.PauseMenuOpen();
             t.PressButton(gameGUI->gameMenu->Buttons(), u"competition");
             t.FramesUntil([] { return Game->CurrentTScreen == CompetitionScreen; }, 400);
             t.Frames(150);
         },
         std::nullopt},
        {"quest_envelope", [](ScreenTour& t) { t.SideQuestIn(1); }, std::nullopt},
        {"quest_letter", [](ScreenTour& t) { t.SideQuestIn(2); },
         Popup([] { return SideQuestButtons(); })},
        {"quest_hud", [](ScreenTour& t) { t.SideQuestIn(3); }, std::nullopt},
        {"quest_done", [](ScreenTour& t) { t.SideQuestIn(4); },
         Popup([] { return SideQuestButtons(); })},
        {"quest_failed", [](ScreenTour& t) { t.SideQuestIn(5); },
         Popup([] { return SideQuestButtons(); })},
        {"quest_rank", [](ScreenTour& t) { t.SideQuestIn(6); },
         Popup([] { return SideQuestButtons(); })},
        {"level_tutorial", [](ScreenTour& t) { t.LevelWithFullHud(5); }, std::nullopt},
        {"tutorial_sowing", [](ScreenTour& t) { t.TutorialStep(12); }, std::nullopt},
        {"tutorial_seed_bag", [](ScreenTour& t) { t.TutorialStep(9); }, std::nullopt},
        {"tutorial_digging", [](ScreenTour& t) { t.TutorialStep(21); }, std::nullopt},
        {"tutorial_shop", [](ScreenTour& t) { t.TutorialStep(26); }, std::nullopt},
        {"level_relaxed", [](ScreenTour& t) { t.LevelWithFullHud(0); }, std::nullopt},
        {"level_normal", [](ScreenTour& t) { t.LevelWithFullHud(1); }, std::nullopt},
        {"level_expert", [](ScreenTour& t) { t.LevelWithFullHud(2); }, std::nullopt},
        {"level_free_mode", [](ScreenTour& t) { t.LevelWithFullHud(3); }, std::nullopt},
        // A shorn sheep's wool on its plank, the pointer on the wool's right end.
        {"wool_on_plank",
         [](ScreenTour& t) {
             t.LevelWithFullHud(0);
             const auto map = gameplay->farmplay->map;
             const TMapObjectRef pen = map->AddObject(TMapObject::objTypeSheep, 26, 14, 0);
             // The layout is brought up to date before sx and sy are read below, since the pointer
             // is placed relative to them.
             map->UpdateMapLayout(1);
             pen->finishedSupply = 1;
             t.Point(static_cast<int>(pen->sx) + 70, static_cast<int>(pen->sy) + 20);
             t.Frames(300);
         },
         std::nullopt},
        // A sheep whose wool has grown, the shears sign over her, and one the heroine has
        // just shorn, her wool on the plank.
        {"sheep_wool_ready", [](ScreenTour& t) { t.SheepPen(false); }, std::nullopt},
        {"sheep_shorn", [](ScreenTour& t) { t.SheepPen(true); }, std::nullopt},
        {"level_extra", [](ScreenTour& t) { t.LevelWithFullHud(4); }, std::nullopt},
        {"seed_menu",
         [](ScreenTour& t) {
             t.LevelWithFullHud(1);
             t.Key(83);
             t.Frames(100);
         },
         WindowParts{{[] { return SlotImage(&TImages::cropsMenu); }, 0},
                     [] {
                         // With its Close button (the seed button while the menu is open).
                         std::vector<TButtonRef> all = Buttons({gameGUI->cropsMenu});
                         // This button is not in the crops menu but a member of the HUD, so it has
                         // to be added by hand or it would go unmeasured.
                         all.push_back(gameGUI->btnCrops);
                         return all;
                     },
                     {}}},
        {"pause_menu",
         [](ScreenTour& t) {
             t.LevelWithFullHud(1);
             t.PauseMenuOpen();
         },
         WindowParts{{[] { return Of(gameGUI->gameMenu->Panel); }, kPopupRim},
                     [] { return Buttons({gameGUI->gameMenu->Buttons()}); },
                     {kBanner}}},
        {"shop_seeds", [](ScreenTour& t) { t.OpenShopPage(u"shopcrops"); },
         ShopParts(u"shopcrops")},
        // Three customers: three planks and no box of the next ones, the bar at its
        // widest without it.
        {"shop_three_customers",
         [](ScreenTour& t) {
             t.OpenShopPage(u"shopcrops", 3);
             // LevelWithFullHud() adds customers up to the number asked for but takes none away,
             // so the count is checked: a level that began with four would not show this layout.
             ASSERT_EQ(currentProfile->savedata->savegame->LevelProgress->CustomerLeft->Count(),
                       3u);
         },
         ShopParts(u"shopcrops")},
        {"shop_animals", [](ScreenTour& t) { t.OpenShopPage(u"shopanimals"); },
         ShopParts(u"shopanimals")},
        {"shop_makers", [](ScreenTour& t) { t.OpenShopPage(u"shopmakers"); },
         ShopParts(u"shopmakers")},
        {"shop_tooltip",
         [](ScreenTour& t) {
             t.OpenShopPage(u"shopmakers");
             const TButtonRef pie = gameplay->DizeShop->MenuMakers->FindButton(u"shoppie");
             // The tooltip needs the pointer on the item, so the point is set 70 right of and 50
             // below the button's corner.
             if (pie) t.Point(static_cast<int>(pie->x) + 70, static_cast<int>(pie->y) + 50);
             t.Frames(70);
         },
         std::nullopt},
        {"spell_book", [](ScreenTour& t) { t.SpellBook(false); },
         WindowParts{{[] { return SlotImage(&TImages::spellbook); }, kBookRim},
                     [] { return Buttons({gameplay->spellbook->Menu}); },
                     {{[] { return SlotImage(&TImages::spellBookTooltip); }, 0}},
                     {},
                     {},
                     {},
                     [] { gameplay->spellbook->Draw(); }}},
        {"spell_cloud", [](ScreenTour& t) { t.SpellBook(true); }, std::nullopt},
        // The book's first hint, over the open book.
        {"hint_spell_book",
         [](ScreenTour& t) {
             t.LevelWithFullHud(1);
             TGameProgress::Running()->availableMagic = 6;
             t.Point(5, 5);
             t.PressButton(gameGUI->MainMenu, u"spellbook");
             t.Frames(80);
         },
         MessageParts(&TImages::backgroundPopup2, {})},
        // A new free-mode game's start message.
        {"start_free_mode", [](ScreenTour& t) { t.LevelWithFullHud(3, false); },
         MessageParts(&TImages::backgroundPopup, {})},
        // The small window of a one-time hint: the first rodent of a relaxed level.
        {"hint_small",
         [](ScreenTour& t) {
             t.LevelWithFullHud(0);
             LevelMessages->StartEvent(TLevelMessages::CHECK_RODENT_ARRIVES);
             t.Frames(80);
         },
         MessageParts(&TImages::backgroundPopup2, {})},
        // The large window of a start message: 1.3's, with its picture.
        {"start_message",
         [](ScreenTour& t) {
             t.LevelWithFullHud(0);
             LevelMessages->ShowMessageWindow(0, LevelMessages->GetStartupMessageImage(1, 3),
                                              TipsText->FindString(u"Startup #13"),
                                              LevelMessages->GetStartupMessageImageLocationY(1, 3),
                                              -1);
             t.Frames(80);
         },
         // The body's first line begins just under the ribbon, over the banner picture's
         // clear lower rows, so the banner is no box of its own here; the header's place on
         // the ribbon is the tips layout content test's.
         MessageParts(&TImages::backgroundPopup, {})},
        {"level_start", [](ScreenTour& t) { t.LevelWindow(0); },
         LevelWindowParts(W::RoundStart, &TImages::backgroundPopup, kPopupRim,
                          {{[] { return SlotImage(&TImages::bonusArea); }, 0}})},
        {"level_failed", [](ScreenTour& t) { t.LevelWindow(1); },
         LevelWindowParts(W::RoundFailed, &TImages::backgroundPopup, kPopupRim)},
        {"customer_list", [](ScreenTour& t) { t.LevelWindow(2); },
         [] {
             // Drawn over the HUD: nothing drawn after it may cover it either.
             WindowParts parts =
                 LevelWindowParts(W::CustomerList, &TImages::backgroundList, kListRim);
             // Lets the window be drawn by itself, so the picture of the whole screen can be
             // compared with it and anything painted over the window shows up.
             parts.drawAlone = [] { TPlayShell::WindowOf(W::CustomerList)->Draw(); };
             return parts;
         }()},
        {"level_complete", [](ScreenTour& t) { t.LevelWindow(3); },
         LevelWindowParts(W::RoundEnd, &TImages::backgroundPopup, kPopupRim)},
        {"trophy_fly_in", [](ScreenTour& t) { t.TrophyFlyingIn(); }, std::nullopt},
        // A level that won trophy 9 closes its window: the room, the trophy fading in.
        {"trophy_won_room",
         [](ScreenTour& t) {
             t.LevelWindow(3);
             // Both writes are needed before the click: the list says which trophy has been won,
             // and the window's flag that this level won one, so that its Continue button leads to
             // the trophy room.
             currentProfile->savedata->TrophiesList[9] = 1;
             gameplay->RoundEndWindow->gotNewTrophy = 1;
             t.ClickOn(gameplay->RoundEndWindow->Menu, u"continuesmall");
             ASSERT_TRUE(
                 t.FramesUntil([] { return Game->CurrentTScreen == TrophyRoomScreen; }, 400));
             // The room becomes the current screen while the fade is still running, so the end of
             // the fade is awaited separately.
             ASSERT_TRUE(t.FramesUntil([] { return !Game->GameFade->Active; }, 400));
             t.Point(5, 5);
             t.Frames(150);
         },
         std::nullopt},
        {"remove_question", [](ScreenTour& t) { t.RemoveQuestion(); },
         Popup(
             [] {
                 return std::vector<TButtonRef>{gameplay->farmplay->btnYes,
                                                gameplay->farmplay->btnNo};
             },
             {kBanner})},
    };
    return states;
}

// Runs the recipe and then checks that the state is not hidden. After a fatal failure the check is
// dropped, because the game is then not at the state and a second report would only mislead.
void ScreenTour::Reach(const ScreenState& state) {
    state.reach(*this);
    if (HasFatalFailure() || (state.window && state.window->message)) return;
    // A hint that opens by itself would cover the screen and take its input. The failure is not
    // fatal, so the caller may go on and still look at the state.
    if (const TMessageWindow* stray = OpenMessage())
        ADD_FAILURE() << state.name << ": the message \"" << plat::ToUtf8(stray->MessageHeader)
                      << "\" lies over it";
}

// Starts the game without a player, so that the name prompt opens, and types a short name into it
// for the text to be seen in its field.
void ScreenTour::FirstStartPrompt() {
    StartUp();
    // StartUp() may have failed inside; without this test the typing would go to a game that never
    // started.
    if (HasFatalFailure()) return;
    // One character event is queued for each letter, in order. The frames run after the loop let
    // the prompt take them in and draw the name.
    for (char16_t c : String(u"Ada"))
        plat::Platform().input->PushEvent(plat::Event{plat::EventId::KeyChar, c, 0, 0});
    Frames(30);
}

// Enters the trophy room from the title, with the given trophies already won. An empty list leaves
// the player's trophies as they are.
void ScreenTour::TrophyRoom(std::initializer_list<int> waiting) {
    TitleAtRest();
    // Written after the title is reached, when the profile is there, and before the room opens, so
    // the room finds these as new trophies and plays their reveal. The numbers index the list
    // directly.
    for (int n : waiting) currentProfile->savedata->TrophiesList[static_cast<size_t>(n)] = 1;
    PressButton(std::dynamic_pointer_cast<TMenu>(TitleScreen->Menu), u"trophyroom2");
    ASSERT_TRUE(FramesUntil([] { return Game->CurrentTScreen == TrophyRoomScreen; }, 400));
    ASSERT_TRUE(FramesUntil([] { return !Game->GameFade->Active; }, 400));
}

// Leaves the title with its menu come to rest and the pointer in the corner, off the buttons. Many
// recipes begin here, since a click aimed at a menu still moving could miss.
void ScreenTour::TitleAtRest() {
    ToTitle();
    Point(5, 5);
    ASSERT_TRUE(FramesUntil(
        [] { return TitleScreen->MenuCurrentPositionY == TTitleScreen::MenuPositionY; }, 600));
    Frames(60);
}

void ScreenTour::ModeChooser() {
    TitleAtRest();
    ClickOn(std::dynamic_pointer_cast<TMenu>(TitleScreen->Menu), u"play");
    // The two conditions belong together: the question is asked while the old menu may still be
    // falling, and the mode buttons are not at their places until that is over.
    ASSERT_TRUE(FramesUntil(
        [] { return TitleScreen->showAskGameType == 1 && TitleScreen->doMenuFalling == 0; }, 400));
    Point(5, 5);
    Frames(20);
}

// Starts a new normal game from the mode chooser and stops at the first comic, or with map set
// plays through the comic and stops at the chapter map.
void ScreenTour::NewGameToStory(bool map) {
    ModeChooser();
    const TButtonRef normal = TitleScreen->btnNormal;
    Point(static_cast<int>(normal->x) + normal->w / 2, static_cast<int>(normal->y) + normal->h / 2);
    ClickButton(normal);
    // Checks at once that the click was taken: the destination is set before the fade ends, so a
    // missed button fails here and not after a long wait for a screen that never comes.
    ASSERT_EQ(Game->DestinationTScreen, GameScreen);
    if (map) ThroughComic();
    // MapScreen and ComicStripScreen are pointers of different types, so both are converted to the
    // base type by hand; the conditional would have no common type otherwise.
    const std::shared_ptr<TScreen> screen =
        map ? std::shared_ptr<TScreen>(MapScreen) : std::shared_ptr<TScreen>(ComicStripScreen);
    ASSERT_TRUE(FramesUntil([&] { return Game->CurrentTScreen == screen; }, 400));
    ASSERT_TRUE(FramesUntil([] { return Game->GameFade->Active == 0; }, 200));
    Frames(20);
}

// The base of the level states. Types 0 to 4 are passed to ReachLevel() as they are, while 5 stays
// in the tutorial of type 1, with its first level and own customers untouched.
void ScreenTour::LevelWithFullHud(int gameType, bool closeStartMessage, int customers) {
    ToTitle();
    // A new game of the mode from the title's New game onto its first level (the
    // tutorial's, in the campaign).
    ReachLevel(gameType == 5 ? 1 : gameType);
    if (HasFatalFailure()) return;
    TGameProgress& campaign = *TGameProgress::Running();
    campaign.Score = 2350;
    if (gameType != 5) {
        // Past the tutorial (as the campaign's second level, whose clock runs), with more
        // customers than the first level sends, before the HUD lays out its planks: the
        // HUD full.
        campaign.CurrentLevel = 2;
        auto& waiting = *currentProfile->savedata->savegame->LevelProgress->CustomerLeft;
        // Pairs of a product's content type and the number ordered. Fixed orders keep the planks
        // the same from run to run.
        const int orders[][2] = {{8, 2}, {10, 1}, {111, 1}, {5, 3}, {9, 2}, {7, 1}};
        // Starts from the customers already waiting and tops the queue up to the number asked for;
        // a queue that is long enough is left alone.
        for (int n = static_cast<int>(waiting.Count()); n < customers; ++n) {
            auto c = std::make_shared<TCustomer>();
            c->CharacterImage = n + 3;
            // The number of order lines runs 1, 2, 3 and round again. Customer 2 gets three lines,
            // taken from entries 2, 3 and 4, and customer 5 wraps round from entry 5 to entries 0
            // and 1.
            for (int k = 0; k < 1 + n % 3; ++k) {
                auto line = std::make_shared<TCustomerProduct>();
                line->ContentType = orders[(n + k) % 6][0];
                line->Count = orders[(n + k) % 6][1];
                c->ProductList->AddLast(line);
            }
            waiting.AddLast(c);
        }
        // The bar drops in anew with them, as at a level's start.
        if (gameType != 3) gameGUI->UpdateHudDropPosition();
    }
    // The level's start window (free mode has none), closed once it has landed.
    if (gameplay->farmplay->dizeState == TFarmplay::dizeStateBeforeLevel) {
        // The start window has to land before the key is pressed, or the key could come before the
        // window takes it. The wait after it then proves that play has begun.
        Frames(300);
        Key(13);
        ASSERT_TRUE(FramesUntil(
            [] { return gameplay->farmplay->dizeState == TFarmplay::dizeStatePlaying; }, 300));
    }
    // A new free-mode game opens with its start message: read and closed (unless the
    // message is the state to show).
    if (closeStartMessage && gameplay->farmplay->dizeState == TFarmplay::dizeStateShowingMessage) {
        CloseMessage();
        if (HasFatalFailure()) return;
    }
    if (gameType != 5 && Tutorial) Tutorial->Init(0);
    Point(5, 400);
    // The bar's drop is awaited by its own state and not by a frame count, since the new customers
    // above make it drop in again.
    ASSERT_TRUE(FramesUntil(HudAtRest, 700)) << "the HUD bar never came to rest";
    Frames(300);
}

// Shows the bonus game at one of five stages: 0 before the start, 1 with buyers at the counter, 2
// the counted result, 3 a result with trophies and 4 with nothing to sell.
void ScreenTour::BonusSale(int stage) {
    LevelWithFullHud(1);
    // The stock decides the outcome and is written before Init() sets up the sale. Stage 3 has ten
    // of each of the eight goods, stage 4 has none, and the others share a mixed stock of 22 with
    // two goods missing.
    TGameProgress::Running()->BonusGameStock =
        stage == 3   ? std::array<int, 8>{10, 10, 10, 10, 10, 10, 10, 10}
        : stage == 4 ? std::array<int, 8>{}
                     : std::array<int, 8>{4, 3, 0, 2, 0, 2, 5, 6};
    BonusGameScreen->Init(2);
    FadeTo(BonusGameScreen);
    TBonusGame& sale = *BonusGameScreen->BonusGame;
    if (stage == 4) return;  // nothing to sell: the stall says so as it opens
    // The start button is clicked only once the window has come to rest, so that the click lands
    // where the button is.
    ASSERT_TRUE(FramesUntil([&] { return sale.WindowAtRest == 1; }, 600));
    if (stage == 0) return;
    ClickButton(sale.Menu->FindButton(u"start"));
    // Three buyers at the counter, one of them served a moment ago.
    const auto waiting = [&] {
        int n = 0;
        // A place counts when it is taken and its buyer has reached the waiting state, so buyers
        // still walking up are left out. The truth value adds 0 or 1.
        for (int p = 0; p < TBonusGame::kPlaces; ++p)
            n += sale.PlaceTaken[size_t(p)] && sale.Buyers[size_t(p)].state == TBonusBuyer::Waiting;
        return n;
    };
    ASSERT_TRUE(FramesUntil([&] { return waiting() == 3; }, 2000));
    float x = 0, y = 0;
    sale.BallCentre(1, x, y);
    ClickAt(static_cast<int>(x), static_cast<int>(y));
    Frames(30);
    if (stage == 1) return;
    // Sold out, and the result counted up (a full stall: its trophies' banner in).
    while (sale.state == TBonusGame::StatePlaying) {
        for (int p = 0; p < TBonusGame::kPlaces; ++p) sale.Sell(p);
        Frame();
    }
    if (stage == 3) {
        Frames(100);
        return;
    }
    ASSERT_TRUE(FramesUntil([&] { return sale.CountedUp == 1; }, 2000));
    Frames(60);
}

// Shows one step of the tutorial without playing those before it. Steps 12, 21 and 26 are reached
// by real clicks from a little earlier, because they need what those clicks leave behind; the
// others are entered directly.
void ScreenTour::TutorialStep(int step) {
    ToTitle();
    ReachLevel(1);
    if (HasFatalFailure()) return;
    TTutorial& tutorial = *Tutorial;
    const auto reach = [&](int n) {
        // The assertion ends just this lambda, so after a step that was not reached the following
        // clicks still run; the message names the step where it stuck.
        ASSERT_TRUE(FramesUntil([&] { return tutorial.CurrentMessageIndex == n; }, 900))
            << "step " << n << " not reached from " << tutorial.CurrentMessageIndex;
    };
    // The step before the one shown, played with the clicks it lets through.
    const auto from = [&](int n) {
        // Sets the index one short and lets NextBubble() make the last move, so the step is
        // entered as in play and not merely numbered.
        tutorial.CurrentMessageIndex = n - 1;
        tutorial.NextBubble();
        Frames(10);
    };
    const auto tile = [](int column, int row) {
        // Gives a point inside a tile of the farm's grid, whose tiles are 29 by 27 pixels and
        // begin at (5, 18). Column 9, row 11 gives (280, 335).
        return std::pair{5 + 29 * column + 14, 18 + 27 * row + 20};
    };
    if (step == 12) {
        from(9);
        ClickButton(gameGUI->btnCrops);
        reach(10);
        ClickButton(gameGUI->cropsMenu->FindButton(u"btnFlower"));
        reach(11);
        const auto [x, y] = tile(9, 11);
        ClickAt(x, y);
        reach(12);
        Point(5, 400);
    } else if (step == 21) {
        from(20);
        ClickButton(gameGUI->MainMenu->FindButton(u"shovel"));
        reach(21);
        const auto [x, y] = tile(1, 11);
        Point(x, y);
    } else if (step == 26) {
        from(25);
        ClickButton(gameGUI->MainMenu->FindButton(u"shop"));
        reach(26);
        Point(5, 5);
    } else {
        ASSERT_TRUE(FramesUntil(HudAtRest, 600)) << "the HUD bar never came to rest";
        from(step);
        Point(5, 400);
    }
    // The bubble faded in, its arrow part way along its bob.
    Frames(80);
    // The tutorial could have moved on during the waiting above, so the step is checked once more
    // at the end.
    ASSERT_EQ(tutorial.CurrentMessageIndex, step);
}

// Changes the screen directly, for screens that have no short way to them through buttons.
void ScreenTour::FadeTo(const std::shared_ptr<TScreen>& screen) {
    Game->GameFade->Init(500, 1, nullptr, 1, 0, nullptr);
    Game->DestinationTScreen = screen;
    // Waits for the new screen and for the end of the fade together. The screen changes in the
    // middle of the fade, so testing it alone would return with the picture still dark.
    ASSERT_TRUE(FramesUntil(
        [&] { return Game->CurrentTScreen == screen && Game->GameFade->Active == 0; }, 600));
    Frames(20);
}

// Waits for a message, lets it settle and closes it with its OK button. It fails if none comes, so
// it must be called only where a message is sure to open.
void ScreenTour::CloseMessage() {
    const auto open = [] { return OpenMessage() != nullptr; };
    ASSERT_TRUE(FramesUntil(open, 100)) << "no message shown";
    Frames(30);
    // The window is asked for again, because 30 frames have passed since it was seen open and it
    // may have gone in the meantime.
    const TMessageWindow* message = OpenMessage();
    ASSERT_TRUE(message) << "the message closed by itself";
    PressButton(message->Menu, u"ok");
    ASSERT_TRUE(FramesUntil([&] { return !open(); }, 100)) << "the message stays open";
    Point(5, 5);
}

void ScreenTour::PauseMenuOpen() {
    Point(5, 400);
    Key(27);
    Frames(60);
    ASSERT_EQ(gameGUI->gameMenu->Active, 1);
}

// Finds a button by its name and clicks it. A null menu and an unknown name both end in a fatal
// failure that prints the name, so a renamed button is easy to find.
void ScreenTour::PressButton(const TMenuRef& menu, const char16_t* name) {
    const TButtonRef b = menu ? menu->FindButton(name) : nullptr;
    ASSERT_TRUE(b) << plat::ToUtf8(name);
    ClickButton(b);
}

void ScreenTour::Point(int x, int y) {
    // The position is set and a move event is queued as well, so that code asking where the mouse
    // is and code waiting for events agree. The two frames let the game act on it.
    plat::MoveMouse(x, y);
    plat::Platform().input->PushEvent(plat::Event{plat::EventId::MouseMove, 0, x, y});
    Frames(2);
}

// Opens the shop on the given page, with enough money and goods unlocked to fill it. The customers
// wanted are passed on to LevelWithFullHud().
void ScreenTour::OpenShopPage(const char16_t* page, int customers) {
    LevelWithFullHud(1, true, customers);
    TGameProgress& campaign = *TGameProgress::Running();
    // Written after the level is set up, since LevelWithFullHud() sets a score of its own, and
    // before the shop opens, so that its buttons appear in the state these values give.
    campaign.Score = 3000;
    campaign.availableCrops = 4;
    campaign.availableAnimals = 3;
    campaign.availableMakers = 4;
    Point(5, 5);
    PressButton(gameGUI->MainMenu, u"shop");
    ASSERT_EQ(gameplay->DizeShop->active, 1);
    Frames(300);
    // The crops page takes no click, as the shop is shown the way it opens; the other pages are
    // opened by the button of the same name and given time to settle.
    if (String(page) != u"shopcrops") {
        PressButton(gameplay->DizeShop->MenuPages, page);
        Point(5, 5);
        Frames(330);
    }
}

// Puts a sheep on a relaxed farm and lets the game grow her wool, then stops there or has her
// shorn as well. The real play is needed, because the signs and the hints come from it.
void ScreenTour::SheepPen(bool shorn) {
    LevelWithFullHud(0);
    if (HasFatalFailure()) return;
    const auto map = gameplay->farmplay->map;
    const auto sheep =
        std::dynamic_pointer_cast<TSheep>(map->AddObject(TMapObject::objTypeSheep, 26, 14, 0));
    ASSERT_TRUE(sheep);
    map->UpdateMapLayout(1);
    const auto ticksUntil = [&](const std::function<bool()>& done, int seconds) {
        // Allows twenty rounds of ten ticks for a second, so a limit of 60 is at most 1200 rounds
        // or 12000 ticks. The condition is tested before each round and again at the end, so
        // success in the last round still counts.
        for (int i = 0; i < seconds * 20 && !done(); ++i) Ticks(10);
        return done();
    };
    // Her three portions eaten (half a minute of play, without drawing), the hint that
    // her wool is ready read and closed.
    ASSERT_TRUE(
        ticksUntil([&] { return sheep->animalState == TAnimal::animalStateReadyForShave; }, 60))
        << "her wool never grew";
    CloseMessage();
    if (HasFatalFailure()) return;
    if (shorn) {
        // A click on her sends the heroine, who shears her; the hint that the wool is on
        // the plank read and closed.
        ClickAt(static_cast<int>(sheep->sx), static_cast<int>(sheep->sy));
        ASSERT_TRUE(ticksUntil([&] { return sheep->finishedSupply == 1; }, 30))
            << "she was never shorn";
        CloseMessage();
        if (HasFatalFailure()) return;
        // Shearing has to put her back to idle; the supply flag alone would not show that she is
        // ready to eat again.
        ASSERT_EQ(sheep->animalState, TAnimal::animalStateIdle);
    }
    Point(5, 400);
    Frames(120);
}

// Opens the spell book over a level and either leaves it open on its pages or casts the cloud from
// it onto a field.
void ScreenTour::SpellBook(bool castCloud) {
    LevelWithFullHud(1);
    if (HasFatalFailure()) return;
    TFarmplay& farm = *gameplay->farmplay;
    TGameProgress::Running()->availableMagic = 6;
    // The cloud needs points to cast, so it gets 1.0; the open book shows its gauge partly filled,
    // at 0.37.
    farm.magic->spellPoints = castCloud ? 1.0f : 0.37f;
    Point(5, 5);
    PressButton(gameGUI->MainMenu, u"spellbook");
    ASSERT_EQ(gameplay->spellbook->active, 1);
    // The book's first opening shows its hint over it, which takes the input: read and
    // closed, as a player would.
    CloseMessage();
    if (HasFatalFailure()) return;
    // Tested after the hint is closed and through the method, where the test above reads the field
    // while the hint still lies over the book.
    ASSERT_EQ(gameplay->spellbook->Active(), 1);
    if (castCloud) {
        PressButton(gameplay->spellbook->Menu, u"spellBtnCloud");
        ASSERT_EQ(gameplay->spellbook->Active(), 0);
        // Arming the cloud shows how to cast it; closed, the click on the farm casts it.
        CloseMessage();
        if (HasFatalFailure()) return;
        const auto fields = farm.map->GetObjectList(TMapObject::objTypeSoil);
        // front() on an empty list is undefined, so the list must be there and hold at least one
        // field before it is read.
        ASSERT_TRUE(fields && fields->Count() > 0) << "no crop field on the farm";
        const TMapObjectRef field = fields->Values().front();
        // Turns the field's column and row into a point inside its tile, with the farm's own
        // constants, so the click follows the grid.
        const int x = int(field->mx) * TFarmplay::kTileWidth + TFarmplay::kFieldLeft + 14;
        const int y = int(field->my) * TFarmplay::kTileHeight + TFarmplay::kFieldTop + 13;
        // The pointer is moved to the field some frames before the click, so that the armed cloud
        // is over the tile when it is cast.
        Point(x, y);
        Frames(3);
        ClickAt(x, y);
        ASSERT_TRUE(farm.map->TileContainsMagicCloud(field->mx, field->my)) << "no cloud";
        // The cast takes 0.3 of the 1.0 set above. As an EXPECT it reports a changed price without
        // stopping the picture from being taken.
        EXPECT_FLOAT_EQ(farm.magic->spellPoints, 0.7f);
        Point(5, 5);
        Frames(60);
        return;
    }
    Point(700, 520);
    Frames(30);
}

// 0 the start window, 1 failed, 2 the customer list, 3 complete: opened the way their
// callers open them, over the level, on a level of seven customers (nine on the list).
void ScreenTour::LevelWindow(int which) {
    LevelWithFullHud(1);
    // The number of customers is set before the window opens, since the window shows the level as
    // it is at that time.
    SetLevel(which == 2 ? 9 : 7);
    Point(5, 5);
    // The order has to match the numbers the callers pass, as the argument is used as the index:
    // it must be from 0 to 3.
    const W windows[] = {W::RoundStart, W::RoundFailed, W::CustomerList, W::RoundEnd};
    // The generator is seeded before Show(), so whatever the window picks at random comes out the
    // same in each run and pictures can be compared.
    plat::SeedRnd(3);
    TPlayShell::WindowOf(windows[which])->Show();
    if (which == 3) {
        gameplay->RoundEndWindow->ParticleManager->Seed(5);
        // Lets the result count up as far as its third field, for at most 400 rounds or 4000
        // ticks, then gives the rest time to finish. The particles are seeded apart, just above.
        for (int i = 0; i < 400 && gameplay->RoundEndWindow->FieldCounter < 3; ++i) Ticks(10);
        Ticks(1500);
    } else {
        Ticks(400);
    }
    Frames(2);
}

// Puts a well on the farm, so there is something known to remove, and brings up the question by
// key and click as a player would.
void ScreenTour::RemoveQuestion() {
    LevelWithFullHud(1);
    const auto farm = gameplay->farmplay;
    const TMapObjectRef well = farm->map->AddObject(TMapObject::objTypeWell, 25, 3, 0);
    ASSERT_TRUE(well);
    ++farm->map->mapCount;
    farm->map->UpdateMapLayout(1);
    Point(5, 5);
    Key(82);
    // One frame between the key and the click lets the game switch to removing first; otherwise
    // the click could be handled as a plain one.
    Frame();
    // The tile's corner on the 29 by 27 grid plus 20 each way. For column 25, row 3 that is (750,
    // 119).
    ClickAt(static_cast<int>(29 * well->mx + 5) + 20, static_cast<int>(27 * well->my + 18) + 20);
    ASSERT_EQ(farm->dizeState, TFarmplay::dizeStateAskDeleteItem);
    Point(5, 5);
    Frames(60);
}

// The base of the side quest states: a free-mode farm in play, with its start message closed and
// no one waiting.
void ScreenTour::FreeModeFarm() {
    LevelWithFullHud(3);
    // Free mode sends no customers: the bar holds the order's planks alone.
    currentProfile->savedata->savegame->LevelProgress->CustomerLeft->Clear();
    ASSERT_EQ(gameplay->farmplay->dizeState, TFarmplay::dizeStatePlaying);
}

// Takes the value of questState to be reached and goes there through the states before it, so the
// letter and the HUD are shown as play leaves them.
void ScreenTour::SideQuestIn(int state) {
    FreeModeFarm();
    const std::shared_ptr<TSideQuest> side = gameplay->farmplay->sideQuest;
    ASSERT_TRUE(side);
    Point(500, 600);
    // Handled first and left early: the new rank does not come from an order, and the comparisons
    // below would otherwise send it through the letter.
    if (state == TSideQuest::questStateReachedNewRank) {
        // 40 000 earned, then 120 000 more: past the rival of 150 000 to third place.
        side->dizeWorth = 160000;
        side->CheckMiravelRanking();
        ASSERT_EQ(side->questState, state);
        Frames(60);
        return;
    }
    side->MakeNewQuest();
    ASSERT_TRUE(FramesUntil([&] { return side->shouldEnvelopeFall == 0; }, 400));
    // These comparisons rest on the order of the enumerators: a later state passes through the
    // earlier ones, so the finished and failed quests first open the letter and accept it.
    if (state >= TSideQuest::questStateShowQuestDetails) {
        ClickAt(TSideQuest::ENVELOPE_X, TSideQuest::ENVELOPE_Y);
        ASSERT_EQ(side->questState, TSideQuest::questStateShowQuestDetails);
        Frames(60);
    }
    if (state >= TSideQuest::questStatePlayingQuest) {
        // The button's place is read after the letter has opened and settled, and the click goes a
        // little inside its corner.
        ClickAt(static_cast<int>(side->btnYes->x) + 20, static_cast<int>(side->btnYes->y) + 20);
        ASSERT_EQ(side->questState, TSideQuest::questStatePlayingQuest);
        Point(500, 600);
        // The bar drops in with the order's planks and settles.
        ASSERT_TRUE(FramesUntil(HudAtRest, 700)) << "the HUD bar never came to rest";
        Frames(100);
    }
    if (state == TSideQuest::questStateQuestOverMessage) {
        // The order is made complete by hand, with nothing left to deliver, and the frames below
        // let the game itself move on to its message.
        for (TQuestCount& goods : side->quest->numGoods) goods.count = 0;
        side->quest->finished = 1;
    } else if (state == TSideQuest::questStateQuestFailedMessage) {
        // Leaves the quest's clock a single count, so that it runs out within the frames below and
        // the game fails the quest by its own rule.
        side->quest->currTime->Counter = 1;
    }
    Frames(60);
    // The state is compared after the last frames, so a quest that did not end, or that moved on
    // too far, is caught.
    ASSERT_EQ(side->questState, state);
}

// Asks the game to look for new trophies and stops while the banner is on its way in. The wait is
// for the counter to exist, and the 40 frames after it take the flight part of the way.
void ScreenTour::TrophyFlyingIn() {
    LevelWithFullHud(1);
    currentProfile->savedata->trophies->checkNewTrophies = 1;
    ASSERT_TRUE(FramesUntil([] { return bool(gameGUI->gotTrophyCounter); }, 400));
    Frames(40);
}

}  // namespace gallery
