// The sweater maker: wool and flowers make one sweater. It works as the pie maker does,
// with two inputs, a knitting animation, its own sounds and layout and a brighter
// plank flash.
#pragma once

#include <array>

#include "dize/objects/machine.h"

class TSweaterMaker : public TMaker {
public:
    std::array<QMImageRef, 4> imgWool{};
    std::array<QMImageRef, 4> imgFlower{};
    std::array<QMImageRef, 4> imgPlank{};
    QMAnimationRef animKnitting;
    int supplyWool = 0;
    int supplyFlower = 0;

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
using TSweaterMakerRef = std::shared_ptr<TSweaterMaker>;
