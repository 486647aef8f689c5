// A crop field: 2 x 2 tiles of dug earth in which one crop grows at a time. It is dug
// (a dig animation), sown (a sowing animation, then the crop starts), grows through four
// pictures while its water runs down, is watered, harvested into an empty crate and
// regrows until its lives are used up; it withers when it runs dry, loses its last life
// or a rodent eats the plant. A broom chases a rodent out; the plants spell ripens it.
#pragma once

#include <array>
#include <memory>

#include "dize/objects/map_object.h"

class TRodent;
class TMagicCloud;

class TSoil : public TMapObject {
public:
    static constexpr int plantNone = 0;
    static constexpr int plantFlower = 1;
    static constexpr int plantOrange = 2;
    static constexpr int plantWheat = 3;
    static constexpr int plantCorn = 4;
    static constexpr int plantStrawberry = 5;
    static constexpr int plantWatermelon = 6;
    static constexpr int kPlantCount = 7;

    static constexpr float growthTimeVariance = 0.2f;
    static constexpr float lifeCounterVariance = 0.25f;
    static constexpr float waterLevelLengthVariance = 0.6f;
    static constexpr float CHECK_WATER_LEVEL_WARNING = 0.3f;
    static constexpr int objStateBeingWatered = 100;
    static constexpr int objStateWithered = 101;
    static constexpr int kWateringMs = 3000;
    static constexpr int kSowingMs = 2000;
    static constexpr int kBroomMs = 1200;

    // Hints the field raises.
    static constexpr int CHECK_SOIL_THIRSTY = 16;
    static constexpr int CHECK_SOIL_DRIEDUP = 17;
    static constexpr int CHECK_SOIL_NOMORELIVES = 18;

    int plant = plantNone;
    QMImageRef plantImage;
    std::shared_ptr<TAnimation> growth;
    std::array<int, kPlantCount> growthTime{0, 12000, 32000, 35000, 45000, 48000, 60000};
    std::array<int, kPlantCount> lifeCounter{0, 13, 9, 7, 9, 6, 5};
    int life = 0;
    // [plant][stage]; plant 0 has none.
    std::array<std::array<QMImageRef, 4>, kPlantCount> plantImages{};
    QMAnimationRef digAnim;
    QMAnimationRef sowAnim;
    QMAnimationRef broomAnim;
    // Kept only for the record.
    int harvestStage = 0;
    int associatedContainer = -1;
    plat::WeakRef<TRodent> rodent;
    std::shared_ptr<TAnimation> waterCounter;
    std::shared_ptr<TAnimation> waterLevel;
    int previousPlant = plantNone;
    int ShouldPlaySound = 1;
    plat::WeakRef<TMagicCloud> associatedCloud;
    int playedDiggingSound = 1;

    int Draw() override;
    int DrawSpecial() override;
    int AddSpecial(int plantCode) override;
    int GetAppropriatePlayerAction(int mode) override;
    int Logic() override;
    int StartAction(int how) override;
    int UpdateHarvestPosition() override;
    int ReceivedObject(int what) override;
    int Save(const plat::Ref<plat::Stream>& stream) override;
    int Load(const plat::Ref<plat::Stream>& stream) override;

    virtual int DrawNormal();
    virtual int DrawTutorialGlow();
    virtual int DrawTutorialGlowSpecial();
    virtual int LogicWithered() { return 0; }
    virtual int LogicNormal();
    virtual int LogicBeingWatered();
    virtual int FillWithWater();
    virtual int SetPlant(int plantCode, int mode);
    virtual int GetGrowthTime(int plantCode);
    virtual int GetLifeCount(int plantCode);
    virtual int GetWaterLevelLength(int plantCode);
    virtual int CanBeInfectedByRodent();
    virtual int GrowPlantFullyUp();
    virtual int MakeBroomAnimation();
    virtual int MakeSowAnimation();
    virtual int SetCorrectPlantImage();

    // The rodent settled here, none once it has left or gone.
    std::shared_ptr<TRodent> Rodent() const { return rodent.lock(); }
    bool DigActive() const;
    // The product a harvest of the plant puts into the crate, 0 for none.
    static int ProductOfPlant(int plantCode);
};
using TSoilRef = std::shared_ptr<TSoil>;
