// The four stands that hand the heroine something to carry: the well a water bucket,
// the crates an empty box, the broom stand a broom and the magic powder jar a box of
// powder. Each puts its thing into a free slot of the carry bar and flies its picture
// there; the well draws up its bucket and the crates shake while they hand out, and
// the jar holds ten doses, used as its boxes reach the machines, and leaves the farm
// when the last is gone.
#pragma once

#include "dize/objects/map_object.h"

class TItem;

class TSupplyStand : public TMapObject {
public:
    static constexpr int CHECK_CONTAINER_NOMOREROOM = 35;

    int GetAppropriatePlayerAction(int flag) override;
    int StartAction(int flag) override;
    int Logic() override { return CommonLogicCalls(); }

protected:
    // What the stand gives and the start of its picture's flight.
    virtual int GivenContents() const = 0;
    virtual QMImageRef FlyingPicture() const = 0;
    virtual float FlightStartX() const = 0;
    virtual float FlightStartY() const = 0;
    // Called with the item once it holds the thing and flies.
    virtual void HandedOut(TItem&) {}
    // The common record with the state and the sign that a stand never changes.
    void LoadStandCommon(const plat::Ref<plat::Stream>& stream);
};

class TWell : public TSupplyStand {
public:
    QMAnimationRef animWellNormal;
    QMAnimationRef animGetWater;

    int Draw() override;
    int Logic() override;
    int UpdateHarvestPosition() override;
    int Save(const plat::Ref<plat::Stream>& stream) override;
    int Load(const plat::Ref<plat::Stream>& stream) override;

protected:
    int GivenContents() const override;
    QMImageRef FlyingPicture() const override;
    float FlightStartX() const override { return sx - 20; }
    float FlightStartY() const override { return sy; }
    void HandedOut(TItem&) override;
};

class TCrates : public TSupplyStand {
public:
    QMAnimationRef imgCratesShake;

    int Draw() override;
    int GetAppropriatePlayerAction(int flag) override;
    int Logic() override;
    int UpdateHarvestPosition() override;
    int Save(const plat::Ref<plat::Stream>& stream) override;
    int Load(const plat::Ref<plat::Stream>& stream) override;
    virtual int DrawNormal();
    virtual int DrawTutorialGlow();

protected:
    int GivenContents() const override;
    QMImageRef FlyingPicture() const override;
    float FlightStartX() const override { return sx - 8; }
    float FlightStartY() const override { return sy - 31; }
    void HandedOut(TItem&) override;
};

class TBroom : public TSupplyStand {
public:
    int Draw() override;
    int UpdateHarvestPosition() override;
    int Save(const plat::Ref<plat::Stream>& stream) override;
    int Load(const plat::Ref<plat::Stream>& stream) override;

protected:
    int GivenContents() const override;
    QMImageRef FlyingPicture() const override;
    float FlightStartX() const override { return sx - 6; }
    float FlightStartY() const override { return sy; }
};

class TMagicPowder : public TSupplyStand {
public:
    static constexpr int magicPowderMax = 10;
    static constexpr int CHECK_MAGICPOWDER_EMPTY = 27;
    int powderLevel = 0;

    int Draw() override;
    int UpdateHarvestPosition() override;
    int Save(const plat::Ref<plat::Stream>& stream) override;
    int Load(const plat::Ref<plat::Stream>& stream) override;
    // One dose used at a machine; the last takes the jar off the farm.
    virtual int DecreasePowderLevel();

protected:
    int GivenContents() const override;
    QMImageRef FlyingPicture() const override;
    float FlightStartX() const override { return sx; }
    float FlightStartY() const override { return sy; }
    void HandedOut(TItem& item) override;
};
