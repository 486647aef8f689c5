// The magic cauldron, the only maker of big goods: the heroine sends it two goods of
// one product from the carry bar, stirs it for five to seven seconds once the first
// has landed, and one big good of that product (its code + 100) flies into the bar.
// It keeps no inputs, has no product sign and takes no magic powder.
#pragma once

#include <memory>

#include "dize/objects/machine.h"

class TCaldron : public TMaker {
public:
    static constexpr int caldronReq = 2;
    // Waiting for the first good to land; no constant of the makers names it.
    static constexpr int caldronStateWaitingForGoods = 2;

    int supplyType = -1;
    QMAnimationRef animBoiling;
    // The first good of the pair on its way. Weak: the carry bar owns its items.
    plat::WeakRef<TItem> associatedItem;

    int Draw() override;
    int GetAppropriatePlayerAction(int flag) override;
    int Logic() override;
    int StartAction(int pairCode) override;
    int UpdateHarvestPosition() override;
    int ReceivedObject(int) override { return 0; }
    int IsMouseAboveFinishedSupply() override { return 0; }
    int Save(const plat::Ref<plat::Stream>& stream) override;
    int Load(const plat::Ref<plat::Stream>& stream) override;
    int LogicIdle() override;
    int LogicProducing() override;

    virtual int LogicWaitingForIncomingProduce();
    virtual int GetCaldronTime();

private:
    // The first good's flight. The bar moves what its slots hold when one empties, so
    // the flight, not the slot's item, tells when the first good has landed.
    plat::WeakRef<TEffect> firstFlight;
    bool firstFlightSet = false;
};
using TCaldronRef = std::shared_ptr<TCaldron>;
