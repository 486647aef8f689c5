#include "studio/save_records.h"

#include <cmath>

#include "framework/truncation.h"

namespace {

// A timeline only ever counts between 0 and a phase length, and its lengths come from
// milliseconds the game gives: a count or a length that is not a number, endless or
// below 0 was never saved by the game, and would stop or freeze its owner.
float TimeRead(plat::Stream& stream) {
    const float value = stream.ReadFloat();
    if (!std::isfinite(value) || value < 0) throw DamagedRecordError();
    return value;
}

}  // namespace

bool TimelineWithinItsPhase(const TAnimation& animation) {
    const int phase = animation.CurrentPhase;
    if (phase < 0 || phase >= TAnimation::MAX_PHASES) return false;
    return animation.Counter <= animation.Length[static_cast<size_t>(phase)];
}

int zqSaveTAnimation(plat::Stream* stream, const TAnimation* animation) {
    if (stream == nullptr) return 0;
    if (animation == nullptr) {
        stream->WriteInt(0);
        return 0;
    }
    const TAnimation& a = *animation;
    stream->WriteInt(1);
    stream->WriteInt(a.Active);
    stream->WriteFloat(a.Counter);
    stream->WriteInt(a.CurrentPhase);
    stream->WriteInt(a.Cycle);
    stream->WriteInt(a.Finished);
    stream->WriteInt(a.LeaveActive);
    stream->WriteInt(a.Reverse);
    // A timeline never holds more than its slots; the count written is the count of
    // lengths that follow, so the record always reads back.
    const int phases = a.TotalPhases < 0                        ? 0
                       : a.TotalPhases > TAnimation::MAX_PHASES ? TAnimation::MAX_PHASES
                                                                : a.TotalPhases;
    stream->WriteInt(phases);
    for (int i = 0; i < phases; ++i) stream->WriteFloat(a.Length[static_cast<size_t>(i)]);
    return 0;
}

std::shared_ptr<TAnimation> zqLoadTAnimation(plat::Stream* stream) {
    if (stream == nullptr) return nullptr;
    if (stream->ReadInt() == 0) return nullptr;
    auto a = std::make_shared<TAnimation>();
    a->Active = stream->ReadInt();
    a->Counter = TimeRead(*stream);
    a->CurrentPhase = stream->ReadInt();
    a->Cycle = stream->ReadInt();
    a->Finished = stream->ReadInt();
    a->LeaveActive = stream->ReadInt();
    a->Reverse = stream->ReadInt();
    const int phases = stream->ReadInt();
    if (phases < 0 || phases > TAnimation::MAX_PHASES) throw DamagedRecordError();
    // Phase 0 of no phases is how an emptied timeline stands; anything else must name
    // one of the phases the record holds.
    if (a->CurrentPhase < 0 ||
        (a->CurrentPhase >= phases && !(phases == 0 && a->CurrentPhase == 0))) {
        throw DamagedRecordError();
    }
    a->TotalPhases = phases;
    for (int i = 0; i < phases; ++i) a->Length[static_cast<size_t>(i)] = TimeRead(*stream);
    return a;
}

int zqSaveTSineCounter(plat::Stream& stream, const TSineCounter* counter) {
    if (counter == nullptr) {
        stream.WriteInt(0);
        return 0;
    }
    stream.WriteInt(1);
    stream.WriteInt(TruncateToInt32(counter->Counter));
    stream.WriteInt(TruncateToInt32(counter->EndPoint));
    stream.WriteInt(TruncateToInt32(counter->ratio));
    stream.WriteInt(TruncateToInt32(counter->Speed));
    stream.WriteInt(TruncateToInt32(counter->StartPoint));
    return 0;
}

std::shared_ptr<TSineCounter> zqLoadTSineCounter(plat::Stream& stream) {
    if (stream.ReadInt() != 1) return nullptr;
    auto c = std::make_shared<TSineCounter>();
    c->Counter = static_cast<float>(stream.ReadInt());
    c->EndPoint = static_cast<float>(stream.ReadInt());
    c->ratio = static_cast<float>(stream.ReadInt());
    c->Speed = static_cast<float>(stream.ReadInt());
    c->StartPoint = static_cast<float>(stream.ReadInt());
    return c;
}
