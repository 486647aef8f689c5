// The ice-cream maker: a strawberry and a milk can make one ice cream. It works as the
// other makers do, but its ice cream melts: 40 seconds after it is made it is lost
// unless fetched. From half-time on a melting sign shows, in the last 30 % the plank
// pulses red with one warning sound, and a melted ice cream ends the run of ice creams
// delivered in a row.
#pragma once

#include <array>
#include <memory>

#include "dize/objects/machine.h"

class TIceCreamMaker : public TMaker {
public:
    static constexpr int IceCreamMeltTime = 40000;
    static constexpr int CHECK_ICECREAM_READY = 23;
    static constexpr int CHECK_ICECREAM_MELTED = 24;

    std::array<QMImageRef, 4> imgPlank{};
    std::array<QMImageRef, 4> imgMilk{};
    std::array<QMImageRef, 4> imgStrawberry{};
    QMAnimationRef animSmoking;
    // Never drawn.
    QMImageRef imgIceCream;
    int supplyStrawberry = 0;
    int supplyMilk = 0;
    // One melt timer per waiting ice cream, made when first needed.
    std::array<std::shared_ptr<TAnimation>, 3> iceTimer{};
    // 1 when some ice cream had less than half its time left this tick; the drawing
    // clears it.
    int showExclamation = 0;
    std::shared_ptr<TSineCounter> warningPulse;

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
    int LogicIdle() override;
    int LogicProducing() override;

    int DrawPlankCode() override;
    virtual int DrawPlank();
    virtual int DrawSupplySign();
    virtual int ProcessMelting();
    // 1 when a melt timer started, 0 when all three are in use.
    virtual int StartIceTimer(int count);
    virtual int StopIceTimer();
    virtual int FillOneSupply(int product);

protected:
    void AdvanceWorkAnimation() override;
};
using TIceCreamMakerRef = std::shared_ptr<TIceCreamMaker>;
