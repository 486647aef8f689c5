// The pie maker: a milk can, eggs, wheat and strawberries make one pie. The heroine
// brings the inputs from the carry bar; with all four in and no pie waiting it smokes
// for its production time (and uses magic powder), then the pie waits on the flashing
// plank until she fetches it. While it is idle a sign shows what it still lacks.
#pragma once

#include <array>

#include "dize/objects/machine.h"

class TPieMaker : public TMaker {
public:
    std::array<QMImageRef, 4> imgWheat{};
    std::array<QMImageRef, 4> imgStrawberry{};
    std::array<QMImageRef, 4> imgMilk{};
    std::array<QMImageRef, 4> imgEggs{};
    std::array<QMImageRef, 4> imgPlank{};
    QMAnimationRef animSmoke;
    int supplyStrawberry = 0;
    int supplyWheat = 0;
    int supplyMilk = 0;
    int supplyEggs = 0;

    int Draw() override;
    int GetAppropriatePlayerAction(int flag) override;
    int Logic() override;
    int StartAction(int onSign) override;
    int UpdateHarvestPosition() override;
    int ReceivedObject(int product) override;
    int IsMouseAboveFinishedSupply() override { return PointerInSign(); }
    int Save(const plat::Ref<plat::Stream>& stream) override;
    int Load(const plat::Ref<plat::Stream>& stream) override;
    int SetSupplyMarkerPosition(const std::shared_ptr<QMQueueItem>& item) override;
    int FillUpStock(int flag) override;

    int DrawPlankCode() override;
    virtual int DrawPlank();
    virtual int DrawSupplySign();
    int LogicIdle() override;
    int LogicProducing() override;
    virtual int FillOneSupply(int product);
};
using TPieMakerRef = std::shared_ptr<TPieMaker>;
