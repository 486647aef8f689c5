/*
 * Runs a shed feather from its glint to its pick-up or its end. Logic ages the life timer, swaps
 * the slow glint for the quick one near the end and takes the feather off the map when the timer
 * stops. Draw reads the glint's current phase, so the phase order set up in StartFeatherAnimation
 * and in Logic must stay rise, fall, pause. StartAction moves the product into the carry bar, and
 * Save and Load carry the life timer over.
 */
#include "dize/objects/feather.h"

#include "dize/container.h"
#include "dize/dize_map.h"
#include "dize/effect_handler.h"
#include "dize/farmplay.h"
#include "dize/play_shell.h"
#include "dize/player.h"
#include "framework/truncation.h"
#include "platform/graphics/graphics.h"
#include "platform/system/random.h"
#include "studio/picture_slots.h"
#include "studio/save_records.h"

int TFeather::StartFeatherAnimation() {
    plankAnimation = std::make_shared<TAnimation>();
    plankAnimation->Init(kGlintRiseMs, 0, 0, 0, 0);
    plankAnimation->AddPhase(kGlintFallMs);
    // The pause is drawn once per feather, so feathers lying side by side soon glint out of step.
    plankAnimation->AddPhase(plat::Rand(kGlintPauseMinMs, kGlintPauseMaxMs));
    plankAnimation->Start();
    return 0;
}

int TFeather::GetAppropriatePlayerAction(int) {
    return TPlayer::playerStateStartHarvesting;
}

int TFeather::Logic() {
    CommonLogicCalls();
    if (!life) return 0;
    life->Manage();
    const float left = life->GetRatio();
    // The slow glint has three phases and its replacement two, so the phase count shows whether
    // the swap is still due and it happens once. With 80000 ms of life and a limit of 0.3 the swap
    // comes when less than 24000 ms are left.
    if (left > 0 && left < kQuickGlintRatio && plankAnimation && plankAnimation->TotalPhases > 2) {
        // From here to the end the glint pulses without a pause.
        plankAnimation = std::make_shared<TAnimation>();
        plankAnimation->Init(kGlintRiseMs, 1, 0, 1, 0);
        plankAnimation->AddPhase(kGlintFallMs);
        plankAnimation->Start();
    }
    if (life->Active == 0) {
        if (const auto farm = TPlayShell::Farm(); farm && farm->map) {
            // The map is handed a shared pointer to this object, which keeps the feather alive
            // until the call is over.
            farm->map->RemoveObject(shared_from_this());
        }
    }
    return 0;
}

int TFeather::Draw() {
    CommonDrawCalls();
    if (image) image->Draw(sx, sy);
    // Phase 2 is the pause, in which the plain picture is enough.
    if (plankAnimation && plankAnimation->CurrentPhase != 2) {
        int v = 0;
        if (plankAnimation->CurrentPhase == 0) {
            // Brightness climbs from 0 to 255 in phase 0 and falls back in phase 1; halfway
            // through either it is 127.
            v = static_cast<int>(plankAnimation->GetRatioInv() * 255);
        } else if (plankAnimation->CurrentPhase == 1) {
            v = static_cast<int>(plankAnimation->GetRatio() * 255);
        }
        // The picture is drawn a second time in light blend, which brightens it by v. Colour and
        // blend are put back afterwards, or later drawing would inherit them.
        plat::SetBlend(plat::LIGHTBLEND);
        plat::SetColor(v, v, v);
        if (image) image->Draw(sx, sy);
        plat::SetColor(255, 255, 255);
        plat::SetBlend(plat::ALPHABLEND);
    }
    plat::DrawRect(sx, sy, 2, 2);
    return 0;
}

int TFeather::StartAction(int) {
    const auto farm = TPlayShell::Farm();
    if (!farm || !farm->container) return 0;
    TContainer& bar = *farm->container;
    int slot = -1;
    for (int i = 0; i < TContainer::kSlots; ++i) {
        if (bar.IsSpaceFree(i) != 0) {
            slot = i;
            break;
        }
    }
    // With a full bar nothing changes: the feather keeps its product and can be tried again.
    if (slot < 0) return 0;
    bar.SetNewObject(slot, static_cast<float>(TruncateToInt32(sx)),
                     static_cast<float>(TruncateToInt32(sy)), 1, TItem::contentsFinishedSupply,
                     TItem::contents2Feather);
    const TItemRef& item = bar.items[static_cast<size_t>(slot)];
    const auto shell = TPlayShell::Current;
    const auto effects = shell ? shell->EffectHandler() : nullptr;
    if (item && effects) {
        // The box is already taken while the picture is still flying to it, so another pick-up
        // cannot choose the same one.
        item->effect = effects->StartFlyImageTowardsContainer(
            sx, sy, static_cast<float>(item->goalx), static_cast<float>(item->goaly),
            imgs ? imgs->containerFeather : nullptr);
    }
    finishedSupply = 0;
    return slot;
}

int TFeather::UpdateHarvestPosition() {
    ppy = sy - 30;
    return 0;
}

int TFeather::Save(const plat::Ref<plat::Stream>& stream) {
    SaveCommon(stream);
    zqSaveTAnimation(stream.get(), life.get());
    return 0;
}

int TFeather::Load(const plat::Ref<plat::Stream>& stream) {
    LoadCommon(stream);
    // A feather knows no state but 0 and holds at most one product, so other values mark a damaged
    // record.
    if (objState != 0 || finishedSupply < 0 || finishedSupply > 1) throw DamagedRecordError();
    auto saved = zqLoadTAnimation(stream.get());
    // A feather without its life would lie for ever.
    if (!saved || saved->TotalPhases < 1) throw DamagedRecordError();
    life = std::move(saved);
    return 0;
}
