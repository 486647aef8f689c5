// The save records a saved game embeds for its objects' timelines, sine counters and
// Bezier paths, read one after another from a stream as an object's loader reads them
// (each record's first byte here picks the kind). A record either loads, or throws
// the stream's read error at a cut end or DamagedRecordError at a timeline it cannot
// hold. What loads runs as the game runs it for a few ticks, and saved again it
// reads back as the same record.
#include <cmath>
#include <cstring>

#include "framework/logic_clock.h"
#include "platform/io/bank.h"
#include "studio/bezier.h"
#include "studio/save_records.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// The bytes a save writes, read back through a new stream.
template <typename Save>
plat::Ref<plat::Stream> Saved(Save&& save) {
    auto bank = plat::New<plat::Bank>();
    auto out = plat::OpenBankStream(bank);
    save(*out);
    return plat::OpenBankStream(bank);
}

bool Same(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void Animation(plat::Stream& in) {
    const auto a = zqLoadTAnimation(&in);
    if (!a) return;
    FUZZ_CHECK(a->TotalPhases >= 0 && a->TotalPhases <= TAnimation::MAX_PHASES);
    FUZZ_CHECK(a->CurrentPhase >= 0 && (a->CurrentPhase < a->TotalPhases || a->CurrentPhase == 0));
    auto again = Saved([&](plat::Stream& s) { zqSaveTAnimation(&s, a.get()); });
    const auto b = zqLoadTAnimation(again.get());
    FUZZ_CHECK(b != nullptr);
    FUZZ_CHECK(a->Active == b->Active && Same(a->Counter, b->Counter) &&
               a->CurrentPhase == b->CurrentPhase && a->Cycle == b->Cycle &&
               a->Finished == b->Finished && a->LeaveActive == b->LeaveActive &&
               a->Reverse == b->Reverse && a->TotalPhases == b->TotalPhases);
    for (int i = 0; i < a->TotalPhases; ++i)
        FUZZ_CHECK(Same(a->Length[size_t(i)], b->Length[size_t(i)]));
    // The owner's tick: run the timeline and ask for its frame and ratios.
    for (int tick = 0; tick < 4; ++tick) {
        a->Manage();
        (void)a->GetAnimFrameProper(8);
        (void)a->GetRatioSine();
        (void)a->GetRatioInvSine180();
    }
}

void SineCounter(plat::Stream& in) {
    const auto c = zqLoadTSineCounter(in);
    if (!c) return;
    auto again = Saved([&](plat::Stream& s) { zqSaveTSineCounter(s, c.get()); });
    const auto d = zqLoadTSineCounter(*again);
    FUZZ_CHECK(d != nullptr);
    FUZZ_CHECK(Same(c->Counter, d->Counter) && Same(c->EndPoint, d->EndPoint) &&
               Same(c->ratio, d->ratio) && Same(c->Speed, d->Speed) &&
               Same(c->StartPoint, d->StartPoint));
    for (int tick = 0; tick < 4; ++tick) c->Manage();
}

void Bezier(plat::Stream& in) {
    TBezier path;
    path.Load(in);
    auto again = Saved([&](plat::Stream& s) { path.Save(s); });
    TBezier copy;
    copy.Load(*again);
    for (auto field : {&TBezier::ax, &TBezier::ay, &TBezier::bx, &TBezier::by, &TBezier::cx,
                       &TBezier::cy, &TBezier::dx, &TBezier::dy, &TBezier::t, &TBezier::x,
                       &TBezier::y, &TBezier::baseSpeed, &TBezier::currSpeed})
        FUZZ_CHECK(Same(path.*field, copy.*field));
    FUZZ_CHECK(path.speedCorr == copy.speedCorr && path.goBackward == copy.goBackward &&
               path.reset == copy.reset);
    float px = 0, py = 0;
    for (int tick = 0; tick < 4; ++tick) path.Logic(px, py);
    (void)path.IsFinished();
    path.GetCurrentPoint(px, py);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::UseNullPlatform();
    Delta = 1.0f;
    auto in = plat::OpenBankStream(plat::New<plat::Bank>(std::vector<uint8_t>(data, data + size)));
    fuzz::ReaderMayFail([&] {
        // Every record takes at least its kind byte and its first field, so this ends.
        while (!in->Eof()) {
            uint8_t kind = 0;
            if (in->Read(&kind, 1) != 1) break;
            switch (kind % 3) {
                case 0:
                    Animation(*in);
                    break;
                case 1:
                    SineCounter(*in);
                    break;
                default:
                    Bezier(*in);
                    break;
            }
        }
    });
    return 0;
}
