/*
 * Knits one sweater from one wool and one flower. Delivered inputs raise supplyWool and
 * supplyFlower, LogicIdle uses up one of each to start a product, and finishedSupply blocks a
 * further start until the sweater is collected. Magic powder takes precedence over both delivery
 * and collection. Drawing, stock signs and the record all read the same supply counters, while the
 * plank's area is set by UpdateHarvestPosition and must be up to date before DrawPlank runs.
 */
#include "dize/objects/sweater_maker.h"

#include "dize/action_queue.h"
#include "dize/container.h"
#include "dize/item.h"
#include "platform/graphics/graphics.h"
#include "platform/system/random.h"
#include "studio/save_records.h"

int TSweaterMaker::GetAppropriatePlayerAction(int) {
    // Powder is asked about first, so it wins even if the bar also holds an input the machine
    // needs.
    if (CheckForMagicPowder() == 1) return 14;
    TContainer* bar = Bar();
    if (!bar) return 0;
    // An input counts only while its own stock is empty: with flowers in stock and no wool, a box
    // of flowers alone gives 0.
    if (bar->HasBoxWithContents(3) && supplyFlower <= 0) return 7;
    if (bar->HasBoxWithContents(9) && supplyWool <= 0) return 7;
    return 0;
}

int TSweaterMaker::FillOneSupply(int product) {
    if (product == TItem::contents2Flower) RaiseSupply(supplyFlower);
    if (product == TItem::contents2Wool) RaiseSupply(supplyWool);
    return 0;
}

int TSweaterMaker::FillUpStock(int) {
    RaiseSupply(supplyFlower);
    RaiseSupply(supplyWool);
    return 0;
}

int TSweaterMaker::ReceivedObject(int product) {
    // Anything other than the two inputs is ignored, without a landing sound.
    if (product != TItem::contents2Wool && product != TItem::contents2Flower) return 0;
    FillOneSupply(product);
    PlayLandingSound();
    return 0;
}

int TSweaterMaker::Logic() {
    CommonLogicCalls();
    // The knitting animation advances in every state; Draw decides whether it is seen.
    if (animKnitting) animKnitting->Logic();
    RunMakerState();
    return 0;
}

int TSweaterMaker::LogicIdle() {
    // Both inputs are needed and no sweater may be waiting. With one of each, both counters go to
    // 0 and production starts; with only one kind, nothing is used up.
    if (finishedSupply >= 1 || supplyFlower <= 0 || supplyWool <= 0) return 0;
    --supplyFlower;
    --supplyWool;
    StartProduct(u"objSweaterWorking");
    return 0;
}

int TSweaterMaker::LogicProducing() {
    StepProduction();
    return 0;
}

int TSweaterMaker::StartAction(int onSign) {
    // Must come before the other branches, since a powder delivery ends the action here.
    if (CheckIfReceivingPowder() == 1) return 1;
    if (onSign == 1) {
        return CollectProduct(TItem::contents2Sweater, sx + 40, sy + 10,
                              ImageSlot(&TImages::containerSweater));
    }
    DeliverInputs({{TItem::contents2Wool, supplyWool}, {TItem::contents2Flower, supplyFlower}});
    return 0;
}

int TSweaterMaker::UpdateHarvestPosition() {
    harvestX = sx - 70;
    harvestY = sy - 1;
    finishedSupplyX = sx + 45;
    finishedSupplyY = sy + 40;
    ppy = sy + 20;
    FSX = static_cast<int>(sx + 17);
    FSY = static_cast<int>(sy + 10);
    // FSW and FSH hold the right and bottom edges, not a width and height. DrawPlank subtracts FSX
    // and FSY from them, which gives 88 - 17 = 71 by 78 - 10 = 68.
    FSW = static_cast<int>(sx + 88);
    FSH = static_cast<int>(sy + 78);
    return 0;
}

int TSweaterMaker::SetSupplyMarkerPosition(const std::shared_ptr<QMQueueItem>& item) {
    if (!item) return 0;
    item->drawX = 80 + plat::Rand(0, 15);
    item->drawY = 45 + plat::Rand(0, 15);
    return 0;
}

int TSweaterMaker::Draw() {
    CommonDrawCalls();
    // The sign and plank helpers read sx and sy, so the shift must be in place before they run. It
    // is taken back at the end; an early return would move the machine a little further with each
    // frame.
    sx += 11;
    sy += 14;
    const float bx = sx;
    const float by = sy;
    // The sign stands under the machine.
    DrawSupplySign();
    // The still picture stands in whenever the machine is not producing, has run out of powder or
    // lacks the animation.
    if (makerState == makerStateProducing && PowderEmpty() == 0 && animKnitting) {
        animKnitting->Draw(bx, by);
    } else {
        DrawPicture(image, bx, by);
    }
    DrawPicture(PictureFor(imgWool, supplyWool), bx - 16, by + 28);
    DrawPicture(PictureFor(imgFlower, supplyFlower), bx + 18, by + 31);
    DrawPlank();
    if (PowderEmpty() == 1) DrawPicture(ImageSlot(&TImages::noMorePowder), bx, by);
    sx -= 11;
    sy -= 14;
    return 0;
}

int TSweaterMaker::DrawPlankCode() {
    DrawPicture(PictureFor(imgPlank, finishedSupply), sx + 30, sy + 10);
    return 0;
}

int TSweaterMaker::DrawPlank() {
    const int w = FSW - FSX;
    const int h = FSH - FSY;
    DrawPlankWith(255, true,
                  {{{1.0f, FSX - 9, FSY - 3, w - 10, h},
                    {0.66f, FSX - 10, FSY - 4, w - 8, h + 2},
                    {0.25f, FSX - 11, FSY - 5, w - 6, h + 4}}});
    return 0;
}

int TSweaterMaker::DrawSupplySign() {
    plat::SetColor(255, 255, 255);
    if (makerState == makerStateProducing || makerState == makerStateWaitingForMagicPowder) {
        return 0;
    }
    const float ax = sx - 42;
    const float ay = sy - 22;
    DrawSupplySignWith(ax, ay,
                       {{1 - supplyFlower, ImageSlot(&TImages::iconFlowers), ax - 34, ay - 10,
                         ax - 20, ay - 9, ax - 22, ay - 24},
                        {1 - supplyWool, ImageSlot(&TImages::iconWool), ax - 5, ay - 10, ax + 12,
                         ay - 8, ax + 11, ay - 24}});
    return 0;
}

int TSweaterMaker::Save(const plat::Ref<plat::Stream>& stream) {
    SaveCommon(stream);
    SaveMaker(stream);
    // Wool goes before flowers here and in Load; swapping them on one side would exchange the
    // stocks without any error.
    stream->WriteInt(supplyWool);
    stream->WriteInt(supplyFlower);
    zqSaveTAnimation(stream.get(), animKnitting ? animKnitting->admin.get() : nullptr);
    return 0;
}

int TSweaterMaker::Load(const plat::Ref<plat::Stream>& stream) {
    LoadMakerRecord(stream, {makerStateIdle, makerStateProducing, makerStateWaitingForMagicPowder},
                    1);
    supplyWool = ReadIntInRange(*stream, 0, 1);
    supplyFlower = ReadIntInRange(*stream, 0, 1);
    // Read before the test for animKnitting, so that the stream moves past the timer either way.
    auto timer = LoadPresentTimer(stream);
    if (animKnitting) animKnitting->admin = timer;
    return 0;
}
