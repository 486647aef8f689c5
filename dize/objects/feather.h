// A feather a peacock has shed: a product lying on the farm for 80 seconds with a glint
// that quickens into a steady pulse in its last 24 seconds. The heroine's wand sends it
// into the first free box of the carry bar; left alone it vanishes.
#pragma once

#include <memory>

#include "dize/objects/map_object.h"
#include "framework/animation.h"

class TFeather : public TMapObject {
public:
    static constexpr int kLifeMs = 80000;
    // The glint: rise, fall, then a pause drawn once from this range.
    static constexpr int kGlintRiseMs = 500;
    static constexpr int kGlintFallMs = 500;
    static constexpr int kGlintPauseMinMs = 2000;
    static constexpr int kGlintPauseMaxMs = 2500;
    // The part of its life left below which the glint pulses without a pause.
    static constexpr float kQuickGlintRatio = 0.3f;
    // Bytes of its record.
    static constexpr int kRecordSize = 76;

    // Counts down its 80 seconds; none only before the factory sets it.
    std::shared_ptr<TAnimation> life;

    int Draw() override;
    int GetAppropriatePlayerAction(int fromSign) override;
    int Logic() override;
    int StartAction(int fromSign) override;
    int UpdateHarvestPosition() override;
    int Save(const plat::Ref<plat::Stream>& stream) override;
    // A record without its life timer, or with one that could never have been saved,
    // throws DamagedRecordError.
    int Load(const plat::Ref<plat::Stream>& stream) override;
    virtual int StartFeatherAnimation();
};
using TFeatherRef = std::shared_ptr<TFeather>;
