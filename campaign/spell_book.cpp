#include "campaign/spell_book.h"

#include "campaign/game_play.h"
#include "campaign/level_messages.h"
#include "campaign/message_window.h"
#include "dize/farmplay.h"
#include "dize/game_progress.h"
#include "dize/magic_admin.h"
#include "dize/objects/map_object.h"
#include "dize/player.h"
#include "dize/pointer_modes.h"
#include "dize/state.h"
#include "framework/game.h"
#include "framework/image_bank.h"
#include "framework/image_utils.h"
#include "framework/input_layer.h"
#include "framework/pointer.h"
#include "framework/widgets/button.h"
#include "framework/widgets/studio_mouse.h"
#include "platform/core/string_util.h"
#include "platform/graphics/graphics.h"
#include "studio/game_text.h"
#include "studio/glow.h"
#include "studio/picture_slots.h"
#include "studio/pointer_sparkles.h"
#include "studio/studio_text.h"

namespace {

// One item of the book: its button, where it stands, the magic level that unlocks it,
// the spell a click arms (0: a permanent upgrade, nothing to arm), the hint of arming it,
// its label and tooltip.
struct Item {
    const char16_t* button;
    float x, y;
    int unlock;
    int spell;
    int hint;
    const char16_t* label;
    float labelX, labelY;
    const char16_t* tooltip;
};
// In the order of the tooltip numbers 1 to 6.
constexpr Item kItems[] = {
    {u"spellBtnShoes", 140, 320, 1, 0, 0, u"SpellShoes", 212, 460, u"SpellTooltipShoes"},
    {u"spellBtnWand", 300, 320, 2, 0, 0, u"SpellWand", 375, 460, u"SpellTooltipWand"},
    {u"spellBtnCloud", 570, 160, 3, 4, TSpellbook::kCloudHint, u"SpellCloud", 645, 298,
     u"SpellTooltipCloud"},
    {u"spellBtnPlant", 730, 160, 4, 2, 0, u"SpellPlants", 805, 298, u"SpellTooltipPlants"},
    {u"spellBtnFood", 570, 320, 5, 1, TSpellbook::kFoodHint, u"SpellFood", 645, 460,
     u"SpellTooltipFood"},
    {u"spellBtnStock", 730, 320, 6, 3, TSpellbook::kStockHint, u"SpellStock", 805, 460,
     u"SpellTooltipStock"},
};
// The spells in the order their clicks are checked.
constexpr int kCastOrder[] = {2, 3, 4, 5};

String Text(const char16_t* key) {
    return GameText ? GameText->FindString(key) : String();
}

TFarmplay* Farm() {
    return gameplay ? gameplay->farmplay.get() : nullptr;
}

int MagicLevel() {
    const TGameProgress* progress = TGameProgress::Running();
    return progress ? progress->availableMagic : 0;
}

// The meter as a whole percentage, the fraction cut off; the product stays a 32-bit
// float (0.7f shows 70, where a double product gives 69).
int Percent(float points) {
    const float product = points * 100.0f;
    return static_cast<int>(product);
}

bool HintOverBook() {
    return LevelMessages && LevelMessages->MessageWindow && LevelMessages->MessageWindow->Active;
}

void StartHint(int check) {
    if (LevelMessages) LevelMessages->StartEvent(check);
}

}  // namespace

int TSpellbook::Init() {
    if (Menu) Menu->Clear();
    Menu = TMenu::Create(u"buttonMO", u"buttonclick", 0, 0, 10);
    for (const Item& item : kItems) {
        if (TButtonRef b = Menu->AddQuick(item.button, u"")) {
            b->LoadDisabled(String(item.button) + u"Disabled");
            b->SetPosition(item.x, item.y);
        }
    }
    if (TButtonRef close = Menu->AddQuick(kSpellbookClose, u"")) {
        close->SetPosition(140, 510);
        close->ScaleOnMOMax = 1.15f;
    }
    ReloadShopButtons();
    return 0;
}

int TSpellbook::DisableButton(const TButtonRef& button, int disabled) {
    return SetItemButtonDisabled(button, disabled);
}

int TSpellbook::ReloadShopButtons() {
    if (!Menu) return 0;
    const int level = MagicLevel();
    for (const Item& item : kItems) {
        DisableButton(Menu->FindButton(item.button), level >= item.unlock ? 0 : 1);
    }
    return 0;
}

int TSpellbook::Show() {
    ReloadShopButtons();
    active = 1;
    if (states) states->disableButtons = 1;
    if (TFarmplay* farm = Farm()) farm->hasBoughtAnObject = 0;
    PlayFarmSound(u"openwindow");
    showSpellPointsMessage = 0;
    glower2.reset();
    if (MagicLevel() >= 3) StartHint(kBookHint);
    return 0;
}

int TSpellbook::Hide() {
    active = 0;
    if (states) {
        states->disableButtons = 0;
        states->hasJustMadeSelection = 1;
    }
    showSpellPointsMessage = 0;
    glower2.reset();
    return 0;
}

int TSpellbook::Active() {
    return active && !HintOverBook() ? 1 : 0;
}

int TSpellbook::Logic() {
    // A hint over the book takes the input; the book waits under it.
    if (HintOverBook()) return 0;
    if (states) states->disableButtons = 1;
    if (Menu) Menu->Manage(0, 0);
    TFarmplay* farm = Farm();
    // While a food or stock effect flies nothing in the book reacts, not even Escape.
    if (farm && farm->magic && farm->magic->readyForNewSpell == 0) return 0;
    if ((Menu && Menu->Clicked(kSpellbookClose)) || KeyHit(KEY_ESCAPE)) {
        if (farm) farm->SpellbookTurnOff();
    }
    bool refused = false;
    for (int index : kCastOrder) {
        const Item& item = kItems[index];
        if (!Menu || !Menu->Clicked(item.button) || !farm || !farm->player) continue;
        if (farm->player->SpellModeTurnOn(item.spell) == 0) {
            refused = true;
            continue;
        }
        farm->SpellbookTurnOff();
        // The plants spell is cast already; the others wait for a click on the farm.
        if (item.hint == 0) continue;
        if (Game && Game->Mouse) Game->Mouse->ParticleFunc = PointerParticles;
        PointerParticle = images ? images->Find(u"particle1") : nullptr;
        LoadPointerPicture(u"pointerMagic");
        StartHint(item.hint);
    }
    CheckMouseOverButton();
    if (refused) {
        showSpellPointsMessage = 1;
        glower2 = QMGlow::Create(0.9f, 0.3f, 0, 360, 1);
    }
    if (showSpellPointsMessage == 1 && glower2) {
        glower2->Logic();
        glower2->CheckCounter();
        if (glower2->numWraps == 2) {
            glower2.reset();
            showSpellPointsMessage = 0;
        }
    }
    return 0;
}

int TSpellbook::CheckMouseOverButton() {
    showTooltip = 0;
    if (Menu) {
        int number = 1;
        for (const Item& item : kItems) {
            if (Menu->MouseOver(item.button)) showTooltip = number;
            ++number;
        }
    }
    if (kmouse && kmouse->x > kMeterLeft && kmouse->x < kMeterRight && kmouse->y > kMeterTop &&
        kmouse->y < kMeterBottom) {
        showTooltip = 7;
    }
    return 0;
}

int TSpellbook::Draw() {
    const TFarmplay* farm = Farm();
    const float points = farm && farm->magic ? farm->magic->spellPoints : 0.0f;
    DrawPicture(imgs ? imgs->spellbook : nullptr, 512, 394);
    plat::SetScale(0.8f, 1);
    DrawPicture(imgs ? imgs->bonusline2 : nullptr, 727, 498);
    plat::SetScale(1, 1);
    if (Menu) Menu->Draw(0, 0);
    const QMImageRef box = imgs ? imgs->spellBookTooltip : nullptr;
    DrawPicture(box, kTooltipX, kTooltipY);
    if (showSpellPointsMessage == 1 && glower2) {
        plat::SetColor(255, 0, 0);
        DrawPicture(box, kTooltipX, kTooltipY);
        glower2->Process1_StartGlow();
        DrawPicture(box, kTooltipX, kTooltipY);
        glower2->Process2_EndGlow();
        plat::SetColor(255, 255, 255);
    }
    plat::SetScale(1, 1);
    plat::SetColor(55, 0, 0);

    auto tooltip = [](const String& text, const TBitmapFontRef& font, float y) {
        zqDrawMultiLineTextBitmapFont(text, kTooltipX, y, font, 0, 0, 1, 0, 0);
    };
    if (showSpellPointsMessage == 1) {
        tooltip(Text(u"SpellPointsWarning"), BitMapFont20, kTooltipTextY);
    } else if (showTooltip >= 1 && showTooltip <= 6) {
        const bool freePlants = showTooltip == 4 && TGameProgress::RunningGameType() == 3;
        const char16_t* key =
            freePlants ? u"SpellTooltipPlantsFreeMode" : kItems[showTooltip - 1].tooltip;
        tooltip(Text(key), BitMapFont20, kTooltipTextY);
    } else if (showTooltip == 7) {
        tooltip(Text(u"SpellTooltipMeter") + plat::IntToString(Percent(points)) + u"%",
                BitMapFont20, kTooltipTextY);
    } else {
        bool overItem = false;
        if (Menu) {
            for (const Item& item : kItems) {
                if (zqCheckMouseOverButton(Menu->FindButton(item.button))) overItem = true;
            }
        }
        if (overItem) {
            tooltip(Text(u"SpellTooltipLocked"), BitMapFont20, kTooltipNoneY);
        } else {
            tooltip(Text(u"SpellTooltipNone"), BitMapFont25b, kTooltipNoneY);
        }
    }

    zqDrawBitmapText(Text(u"SpellBookPermanent"), 300, 300, BitMapFont25b, 0, 0, 0, 1);
    zqDrawBitmapText(Text(u"CastSpells"), 725, 140, BitMapFont25b, 0, 0, 0, 1);
    for (const Item& item : kItems) {
        zqDrawBitmapText(Text(item.label), item.labelX, item.labelY, BitMapFont20, 0, 0, 0, 1);
    }

    plat::SetColor(255, 255, 255);
    DrawPicture(imgs ? imgs->spellPointsContainer : nullptr, kMeterX, kMeterY);
    const QMImageRef bar = imgs ? imgs->spellPointsMeter : nullptr;
    if (bar && bar->image && bar->image->image && points > 0.0f) {
        const plat::ImagePtr& picture = bar->image->image;
        const float w = float(picture->Width());
        const float h = float(picture->Height());
        ccDrawImageArea(picture, kMeterX - w / 2, kMeterY - h / 2, 0, 0, kMeterWidth * points,
                        kMeterHeight, 0);
    }
    plat::SetColor(55, 0, 0);
    zqDrawBitmapText(plat::IntToString(Percent(points)) + u"%", kMeterX, 512, BitMapFont20, 0, 0, 0,
                     1);
    zqDrawBitmapText(Text(u"SpellPower"), 680, 510, BitMapFont20, 0, 1, 0, 0);
    plat::SetColor(255, 255, 255);
    return 0;
}
