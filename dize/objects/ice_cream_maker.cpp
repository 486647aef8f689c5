/*
 * Turns one strawberry and one milk can into an ice cream that has to be fetched before it melts.
 * LogicIdle uses up the inputs and starts the work, LogicProducing starts a melt timer once the
 * production step reports 2, and ProcessMelting, last in each tick, ages the timers. The warning
 * passes to Draw through showExclamation and warningPulse. StartAction either collects the product
 * and stops a timer or delivers inputs, and Save and Load share one field order.
 */
#include "dize/objects/ice_cream_maker.h"

#include "dize/action_queue.h"
#include "dize/container.h"
#include "dize/item.h"
#include "dize/play_shell.h"
#include "dize/player.h"
#include "framework/truncation.h"
#include "platform/graphics/graphics.h"
#include "platform/system/random.h"
#include "studio/save_records.h"

int TIceCreamMaker::GetAppropriatePlayerAction(int) {
    // Powder goes first: when it applies, the inputs are not looked at.
    if (CheckForMagicPowder() == 1) return 14;
    TContainer* bar = Bar();
    if (!bar) return 0;
    // An input counts only if the bar holds it and the machine lacks it, so a full machine asks
    // for no delivery.
    if (bar->HasBoxWithContents(6) && supplyStrawberry <= 0) return 7;
    if (bar->HasBoxWithContents(7) && supplyMilk <= 0) return 7;
    return 0;
}

int TIceCreamMaker::FillOneSupply(int product) {
    if (product == TItem::contents2Strawberry) RaiseSupply(supplyStrawberry);
    if (product == TItem::contents2MilkCan) RaiseSupply(supplyMilk);
    return 0;
}

int TIceCreamMaker::FillUpStock(int) {
    RaiseSupply(supplyStrawberry);
    RaiseSupply(supplyMilk);
    return 0;
}

int TIceCreamMaker::ReceivedObject(int product) {
    // Other products are ignored without a sound.
    if (product != TItem::contents2Strawberry && product != TItem::contents2MilkCan) return 0;
    FillOneSupply(product);
    PlayLandingSound();
    return 0;
}

int TIceCreamMaker::Logic() {
    CommonLogicCalls();
    RunMakerState();
    ProcessMelting();
    return 0;
}

int TIceCreamMaker::LogicIdle() {
    // Work waits until the plank is empty and both inputs are in. They are used up at the start,
    // so new ones can be delivered while the machine is still working.
    if (finishedSupply >= 1 || supplyStrawberry <= 0 || supplyMilk <= 0) return 0;
    if (animSmoking && animSmoking->admin) animSmoking->admin->Start();
    --supplyStrawberry;
    --supplyMilk;
    StartProduct(u"objMachineWorking");
    return 0;
}

void TIceCreamMaker::AdvanceWorkAnimation() {
    if (animSmoking) animSmoking->Logic();
}

int TIceCreamMaker::LogicProducing() {
    const int done = StepProduction();
    // Only a result of 2 starts a melt timer, while any result other than 0 raises the hint.
    if (done == 2) StartIceTimer(0);
    if (done != 0) RaiseObjectHint(CHECK_ICECREAM_READY);
    return 0;
}

int TIceCreamMaker::StartIceTimer(int) {
    for (auto& timer : iceTimer) {
        // A timer that is not running marks a free slot. It is initialised once, when first
        // needed, and merely reset on later use.
        if (timer && timer->Active != 0) continue;
        if (!timer) {
            timer = std::make_shared<TAnimation>();
            timer->Init(IceCreamMeltTime, 0, 0, 0, 0);
        }
        timer->Reset();
        return 1;
    }
    return 0;
}

// Stops the running timer with the smallest part of its time left: of 0.7 and 0.2 the second is
// stopped. When none runs, nothing happens.
int TIceCreamMaker::StopIceTimer() {
    TAnimation* nearest = nullptr;
    float best = 1.0f;
    for (const auto& timer : iceTimer) {
        if (!timer || timer->Active == 0) continue;
        const float r = timer->GetRatio();
        if (r < best) {
            best = r;
            nearest = timer.get();
        }
    }
    if (nearest) nearest->Stop();
    return 0;
}

int TIceCreamMaker::ProcessMelting() {
    // Worked out afresh each tick, so the sign goes away by itself once no timer is below half.
    showExclamation = 0;
    for (const auto& timer : iceTimer) {
        if (!timer || timer->Active == 0) continue;
        timer->Manage();
        if (timer->GetRatio() <= 0) {
            if (const auto shell = TPlayShell::Current) shell->IceCreamMelted();
            --finishedSupply;
            // The plank's animation belongs to a waiting product and goes with the last one.
            if (finishedSupply == 0) plankAnimation.reset();
            timer->Active = 0;
            RaiseObjectHint(CHECK_ICECREAM_MELTED);
        }
        if (finishedSupply < 0) finishedSupply = 0;
        if (timer->GetRatio() < 0.5f) {
            showExclamation = 1;
            // Of 40000 ms, the sign starts below 20000 left and the pulse below 12000. The
            // existing pulse also keeps the sound from being played again on every tick.
            if (timer->GetRatio() < 0.3f && !warningPulse) {
                warningPulse = TSineCounter::Create(0, 255, 1, 0);
                PlayFarmSound(u"icewarning");
            }
        }
    }
    if (showExclamation == 0) warningPulse.reset();
    if (warningPulse) warningPulse->Manage();
    return 0;
}

int TIceCreamMaker::StartAction(int onSign) {
    if (CheckIfReceivingPowder() == 1) return 1;
    if (onSign == 1) {
        // A result of 0 means nothing was collected, so the melt timer must go on running.
        if (CollectProduct(TItem::contents2IceCream, sx + 37, sy + 33,
                           ImageSlot(&TImages::containerIceCream)) == 0) {
            return 0;
        }
        // The one that melts soonest is the one fetched.
        StopIceTimer();
        return 1;
    }
    DeliverInputs(
        {{TItem::contents2Strawberry, supplyStrawberry}, {TItem::contents2MilkCan, supplyMilk}});
    return 0;
}

int TIceCreamMaker::UpdateHarvestPosition() {
    harvestX = sx - 75;
    harvestY = sy - 27;
    finishedSupplyX = sx + 45;
    finishedSupplyY = sy + 40;
    ppy = sy + 40;
    // FSX and FSY are the near corner, FSW and FSH the far corner rather than a size; DrawPlank
    // subtracts to get width and height.
    FSX = static_cast<int>(sx);
    FSY = static_cast<int>(sy - 10);
    FSW = static_cast<int>(sx + 90);
    FSH = static_cast<int>(sy + 80);
    return 0;
}

int TIceCreamMaker::SetSupplyMarkerPosition(const std::shared_ptr<QMQueueItem>& item) {
    if (!item) return 0;
    // The random part scatters the markers, so several queued for this machine seldom cover each
    // other exactly.
    item->drawX = 97 + plat::Rand(0, 15);
    item->drawY = 37 + plat::Rand(0, 15);
    return 0;
}

int TIceCreamMaker::Draw() {
    CommonDrawCalls();
    // DrawSupplySign and DrawPlankCode read sx and sy themselves, so the fields are shifted
    // instead of only the local copies. The shift is undone at the end; a return in between would
    // make the machine creep at every frame.
    sx -= 3;
    sy -= 4;
    const float bx = sx;
    const float by = sy;
    DrawPicture(PictureFor(imgStrawberry, supplyStrawberry), bx, by);
    // The working animation takes the place of the main picture, and only while there is powder.
    if (makerState == makerStateProducing && PowderEmpty() == 0 && animSmoking) {
        animSmoking->Draw(bx, by);
    } else {
        DrawPicture(image, bx, by);
    }
    DrawPicture(PictureFor(imgMilk, supplyMilk), bx, by);
    DrawSupplySign();
    DrawPlank();
    if (showExclamation == 1) {
        DrawPicture(ImageSlot(&TImages::iconMelting), bx + 32, by - 26);
        if (warningPulse) {
            const int r =
                TruncateToInt32((1.0 + static_cast<double>(warningPulse->ratio)) / 2.0 * 255.0);
            plat::SetBlend(plat::LIGHTBLEND);
            plat::SetColor(r, 0, 0);
            DrawPicture(PictureFor(imgPlank, finishedSupply), bx + 40, by + 20);
        }
        showExclamation = 0;
        plat::SetColor(255, 255, 255);
    }
    plat::SetBlend(plat::ALPHABLEND);
    if (PowderEmpty() == 1) DrawPicture(ImageSlot(&TImages::noMorePowder), bx, by);
    sx += 3;
    sy += 4;
    return 0;
}

int TIceCreamMaker::DrawPlankCode() {
    DrawPicture(PictureFor(imgPlank, finishedSupply), sx + 40, sy + 20);
    return 0;
}

int TIceCreamMaker::DrawPlank() {
    const int w = FSW - FSX;
    const int h = FSH - FSY;
    const bool warning = showExclamation != 0 || warningPulse;
    // The far corner less the near one gives 90 by 90. Each further frame is one pixel larger on
    // every side, and the second argument is false while a melting warning is on.
    DrawPlankWith(128, !warning,
                  {{{1.0f, FSX - 5, FSY - 6, w - 20, h},
                    {0.66f, FSX - 6, FSY - 7, w - 18, h + 2},
                    {0.25f, FSX - 7, FSY - 8, w - 16, h + 4}}});
    return 0;
}

int TIceCreamMaker::DrawSupplySign() {
    plat::SetColor(255, 255, 255);
    // Missing inputs are not shown while the machine works or waits for powder.
    if (makerState == makerStateProducing || makerState == makerStateWaitingForMagicPowder) {
        return 0;
    }
    const float px = sx + 48;
    const float py = sy - 9;
    DrawSupplySignWith(px, py,
                       {{1 - supplyStrawberry, ImageSlot(&TImages::iconStrawberries), px - 35,
                         py - 10, px - 20, py - 9, px - 23, py - 24},
                        {1 - supplyMilk, ImageSlot(&TImages::iconMilk), px - 3, py - 11, px + 10,
                         py - 8, px + 9, py - 24}});
    return 0;
}

int TIceCreamMaker::Save(const plat::Ref<plat::Stream>& stream) {
    SaveCommon(stream);
    SaveMaker(stream);
    stream->WriteInt(supplyStrawberry);
    stream->WriteInt(supplyMilk);
    stream->WriteInt(showExclamation);
    // All three slots are written, the empty ones too, because Load reads exactly three.
    for (const auto& timer : iceTimer) zqSaveTAnimation(stream.get(), timer.get());
    zqSaveTAnimation(stream.get(), animSmoking ? animSmoking->admin.get() : nullptr);
    zqSaveTSineCounter(*stream, warningPulse.get());
    return 0;
}

int TIceCreamMaker::Load(const plat::Ref<plat::Stream>& stream) {
    LoadMakerRecord(stream, {makerStateIdle, makerStateProducing, makerStateWaitingForMagicPowder},
                    1);
    supplyStrawberry = ReadIntInRange(*stream, 0, 1);
    supplyMilk = ReadIntInRange(*stream, 0, 1);
    showExclamation = ReadIntInRange(*stream, 0, 1);
    for (auto& timer : iceTimer) timer = zqLoadTAnimation(stream.get());
    // The smoke timer is read even when there is no smoke animation to receive it; otherwise the
    // pulse after it would be read from the wrong place.
    auto smoke = LoadPresentTimer(stream);
    if (animSmoking) animSmoking->admin = smoke;
    warningPulse = zqLoadTSineCounter(*stream);
    return 0;
}
