/*
 * Runs a machine that spends one unit each of milk, eggs, wheat and strawberry on one pie. A
 * product arriving through ReceivedObject raises its counter in FillOneSupply, LogicIdle turns a
 * full set into a running production, and StartAction collects the pie or offers the inputs. Draw
 * reads the same four counters to choose pictures and fill the sign.
 */
#include "dize/objects/pie_maker.h"

#include "dize/action_queue.h"
#include "dize/container.h"
#include "dize/farmplay.h"
#include "dize/item.h"
#include "dize/play_shell.h"
#include "platform/system/random.h"
#include "studio/picture_slots.h"
#include "studio/save_records.h"

// Powder is checked first and outranks any delivery. After that, one box whose counter is empty is
// enough for 7: contents 8 with supplyEggs at 0 gives 7, while with supplyEggs at 1 the search
// moves on to the next product.
int TPieMaker::GetAppropriatePlayerAction(int) {
    if (CheckForMagicPowder() == 1) return 14;
    TContainer* bar = Bar();
    if (!bar) return 0;
    if (bar->HasBoxWithContents(7) && supplyMilk <= 0) return 7;
    if (bar->HasBoxWithContents(8) && supplyEggs <= 0) return 7;
    if (bar->HasBoxWithContents(4) && supplyWheat <= 0) return 7;
    if (bar->HasBoxWithContents(6) && supplyStrawberry <= 0) return 7;
    return 0;
}

int TPieMaker::FillOneSupply(int product) {
    switch (product) {
        case TItem::contents2MilkCan:
            RaiseSupply(supplyMilk);
            break;
        case TItem::contents2Eggs:
            RaiseSupply(supplyEggs);
            break;
        case TItem::contents2Wheat:
            RaiseSupply(supplyWheat);
            break;
        case TItem::contents2Strawberry:
            RaiseSupply(supplyStrawberry);
            break;
        default:
            break;
    }
    return 0;
}

int TPieMaker::FillUpStock(int) {
    RaiseSupply(supplyMilk);
    RaiseSupply(supplyEggs);
    RaiseSupply(supplyWheat);
    RaiseSupply(supplyStrawberry);
    return 0;
}

int TPieMaker::ReceivedObject(int product) {
    if (product != TItem::contents2MilkCan && product != TItem::contents2Eggs &&
        product != TItem::contents2Strawberry && product != TItem::contents2Wheat) {
        return 0;
    }
    FillOneSupply(product);
    PlayLandingSound();
    return 0;
}

int TPieMaker::Logic() {
    CommonLogicCalls();
    if (animSmoke) animSmoke->Logic();
    RunMakerState();
    return 0;
}

// All four counters are tested before any is lowered, so none drops below zero and a partial set
// is not spent. A pie still waiting holds back the next batch.
int TPieMaker::LogicIdle() {
    if (finishedSupply >= 1 || supplyMilk <= 0 || supplyWheat <= 0 || supplyEggs <= 0 ||
        supplyStrawberry <= 0) {
        return 0;
    }
    --supplyMilk;
    --supplyEggs;
    --supplyWheat;
    --supplyStrawberry;
    StartProduct(u"objMachineWorking");
    return 0;
}

int TPieMaker::LogicProducing() {
    StepProduction();
    return 0;
}

int TPieMaker::StartAction(int onSign) {
    if (CheckIfReceivingPowder() == 1) return 1;
    if (onSign == 1) {
        return CollectProduct(TItem::contents2Pie, sx + 68, sy + 38,
                              imgs ? imgs->containerPie : nullptr);
    }
    DeliverInputs({{TItem::contents2MilkCan, supplyMilk},
                   {TItem::contents2Wheat, supplyWheat},
                   {TItem::contents2Eggs, supplyEggs},
                   {TItem::contents2Strawberry, supplyStrawberry}});
    return 0;
}

// FSW and FSH hold the right and bottom edges, not a size; DrawPlank subtracts to get one. With sx
// 200 and sy 100 the box runs from 218, 97 to 306, 185, so it measures 88 by 88.
int TPieMaker::UpdateHarvestPosition() {
    harvestX = sx - 90;
    harvestY = sy - 15;
    finishedSupplyX = sx + 45;
    finishedSupplyY = sy + 40;
    ppy = sy + 55;
    FSX = static_cast<int>(sx + 18);
    FSY = static_cast<int>(sy - 3);
    FSW = static_cast<int>(sx + 106);
    FSH = static_cast<int>(sy + 85);
    return 0;
}

int TPieMaker::SetSupplyMarkerPosition(const std::shared_ptr<QMQueueItem>& item) {
    if (!item) return 0;
    item->drawX = 118 + plat::Rand(0, 15);
    item->drawY = 22 + plat::Rand(0, 15);
    return 0;
}

int TPieMaker::Draw() {
    CommonDrawCalls();
    // Everything below is drawn from the shifted place, the plank and the sign too.
    sx -= 7;
    sy -= 18;
    const float bx = sx;
    const float by = sy;
    if (makerState == makerStateProducing && PowderEmpty() == 0 && animSmoke) {
        animSmoke->Draw(bx + 1, by);
    } else {
        DrawPicture(image, bx, by);
    }
    DrawPicture(PictureFor(imgWheat, supplyWheat), bx, by);
    DrawPicture(PictureFor(imgEggs, supplyEggs), bx, by);
    DrawPicture(PictureFor(imgMilk, supplyMilk), bx, by);
    DrawPicture(PictureFor(imgStrawberry, supplyStrawberry), bx, by);
    DrawPlank();
    DrawSupplySign();
    if (PowderEmpty() == 1 && imgs) DrawPicture(imgs->noMorePowder, bx, by);
    // Undoes the shift made above. A return placed before this point would leave the machine 7
    // further left and 18 higher after each frame.
    sx += 7;
    sy += 18;
    return 0;
}

int TPieMaker::DrawPlankCode() {
    DrawPicture(PictureFor(imgPlank, finishedSupply), sx + 64, sy + 45);
    return 0;
}

// Each layer starts one pixel further out and is two larger than the one before, so it adds a
// one-pixel rim on every side: a box 88 wide gives widths of 78, 80 and 82.
int TPieMaker::DrawPlank() {
    const int w = FSW - FSX;
    const int h = FSH - FSY;
    DrawPlankWith(128, true,
                  {{{1.0f, FSX - 8, FSY - 11, w - 10, h - 10},
                    {0.66f, FSX - 9, FSY - 12, w - 8, h - 8},
                    {0.25f, FSX - 10, FSY - 13, w - 6, h - 6}}});
    return 0;
}

// Each entry starts with the units still lacking, 1 for an empty counter and 0 for a filled one.
// Called from Draw, it works from the shifted place: sx 200 has become 193, so ax is 208.
int TPieMaker::DrawSupplySign() {
    if (makerState == makerStateProducing || makerState == makerStateWaitingForMagicPowder) {
        return 0;
    }
    const float ax = sx + 15;
    const float ay = sy + 65;
    const auto icon = ImageSlot;
    DrawSupplySignWith(ax, ay,
                       {{1 - supplyEggs, icon(&TImages::iconEggs), ax - 34, ay - 17, ax - 20,
                         ay - 17, ax - 22, ay - 30},
                        {1 - supplyStrawberry, icon(&TImages::iconStrawberries), ax - 32, ay - 1,
                         ax - 20, ay - 1, ax - 22, ay - 14},
                        {1 - supplyMilk, icon(&TImages::iconMilk), ax - 3, ay - 19, ax + 11,
                         ay - 17, ax + 9, ay - 30},
                        {1 - supplyWheat, icon(&TImages::iconWheat), ax - 4, ay - 1, ax + 11,
                         ay + 1, ax + 9, ay - 14}});
    return 0;
}

// Load reads the four counters and the smoke timer in this same order, so a change here needs the
// same change there.
int TPieMaker::Save(const plat::Ref<plat::Stream>& stream) {
    SaveCommon(stream);
    SaveMaker(stream);
    stream->WriteInt(supplyStrawberry);
    stream->WriteInt(supplyWheat);
    stream->WriteInt(supplyMilk);
    stream->WriteInt(supplyEggs);
    zqSaveTAnimation(stream.get(), animSmoke ? animSmoke->admin.get() : nullptr);
    return 0;
}

int TPieMaker::Load(const plat::Ref<plat::Stream>& stream) {
    LoadMakerRecord(stream, {makerStateIdle, makerStateProducing, makerStateWaitingForMagicPowder},
                    1);
    supplyStrawberry = ReadIntInRange(*stream, 0, 1);
    supplyWheat = ReadIntInRange(*stream, 0, 1);
    supplyMilk = ReadIntInRange(*stream, 0, 1);
    supplyEggs = ReadIntInRange(*stream, 0, 1);
    // The timer is read even without a smoke animation, because the stream must move past it
    // either way.
    auto timer = LoadPresentTimer(stream);
    if (animSmoke) animSmoke->admin = timer;
    return 0;
}
