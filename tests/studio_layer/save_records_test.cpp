/*
 * Checks the saved form of animations and sine counters byte by byte, then loads the records back.
 * Objects are written through a BankStream and read with its Reader, while damaged or unusual
 * records are built by hand with Le and StreamOf. An animation record has nine four-byte fields,
 * the first telling whether there is an animation, followed by one float length per phase: 36 + 4
 * * phases bytes. A sine counter is six integers, so its fractions are lost. The loaders answer a
 * zero first field with null, and throw on records that are cut short.
 */
#include "studio/save_records.h"

#include <bit>
#include <cstring>
#include <limits>

#include "studio_fixture.h"

namespace {

using studiotest::BankStream;
using studiotest::StreamOf;

// Writes each integer lowest byte first, whatever the machine's own order: 258 becomes 2, 1, 0, 0.
// The cast to unsigned keeps the shifts plain for negative values, so -1 becomes four 0xff bytes.
std::vector<uint8_t> Le(std::initializer_list<int32_t> ints) {
    std::vector<uint8_t> out;
    for (int32_t v : ints) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>((uint32_t(v) >> (8 * i)) & 0xff));
    }
    return out;
}

int32_t IntAt(const std::vector<uint8_t>& b, size_t offset) {
    int32_t v;
    // Copying avoids a misaligned read. The offset must leave four bytes, and the result is in the
    // machine's own byte order.
    std::memcpy(&v, b.data() + offset, 4);
    return v;
}

class SaveRecordsTest : public studiotest::StudioTest {};

TEST_F(SaveRecordsTest, NullAnimationIsFourZeroBytesAndLoadsAsNone) {
    BankStream out;
    zqSaveTAnimation(out.stream.get(), nullptr);
    EXPECT_EQ(out.Bytes(), (std::vector<uint8_t>{0, 0, 0, 0}));
    auto in = out.Reader();
    EXPECT_EQ(zqLoadTAnimation(in.get()), nullptr);
    // The reader stops right after the first field, where a following record would begin.
    EXPECT_EQ(in->Pos(), 4);
}

TEST_F(SaveRecordsTest, NullStreamWritesAndReadsNothing) {
    TAnimation a;
    EXPECT_EQ(zqSaveTAnimation(nullptr, &a), 0);
    EXPECT_EQ(zqLoadTAnimation(nullptr), nullptr);
}

TEST_F(SaveRecordsTest, ThreePhaseAnimationRecordIsByteExact) {
    TAnimation a;
    a.Active = 1;
    a.Counter = 12.5f;
    a.CurrentPhase = 2;
    a.Cycle = 1;
    a.Finished = 0;
    a.LeaveActive = 1;
    a.Reverse = 1;
    a.TotalPhases = 3;
    a.Length[0] = 100.0f;
    a.Length[1] = 40.0f;
    a.Length[2] = 0.5f;
    a.Length[3] = 99.0f;  // beyond the phases: not saved
    // Direction, PingPong and LoopCount are set so that the loaded copy can show they are not in
    // the record.
    a.Direction = 0;
    a.PingPong = 1;
    a.LoopCount = 7;

    BankStream out;
    zqSaveTAnimation(out.stream.get(), &a);
    const std::vector<uint8_t> bytes = out.Bytes();
    // 36 fixed bytes and three lengths of 4 bytes make 48.
    ASSERT_EQ(bytes.size(), 48u);
    // Bytes 32 to 35 are the ninth field, the phase count, directly before the lengths.
    EXPECT_EQ((std::vector<uint8_t>(bytes.begin() + 32, bytes.begin() + 36)),
              (std::vector<uint8_t>{3, 0, 0, 0}));
    // The first 1 says that an animation follows, the second is Active.
    std::vector<uint8_t> expected = Le({1, 1});
    const float counter = 12.5f;
    // Makes room for the counter at bytes 8 to 11, which is stored as a float and not as an
    // integer.
    expected.resize(12);
    std::memcpy(expected.data() + 8, &counter, 4);
    // In order: CurrentPhase, Cycle, Finished, LeaveActive, Reverse and TotalPhases.
    for (uint8_t b : Le({2, 1, 0, 1, 1, 3})) expected.push_back(b);
    for (float len : {100.0f, 40.0f, 0.5f}) {
        uint8_t raw[4];
        std::memcpy(raw, &len, 4);
        expected.insert(expected.end(), raw, raw + 4);
    }
    EXPECT_EQ(bytes, expected);

    auto loaded = zqLoadTAnimation(out.Reader().get());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Active, 1);
    EXPECT_EQ(loaded->Counter, 12.5f);
    EXPECT_EQ(loaded->CurrentPhase, 2);
    EXPECT_EQ(loaded->Cycle, 1);
    EXPECT_EQ(loaded->LeaveActive, 1);
    EXPECT_EQ(loaded->Reverse, 1);
    EXPECT_EQ(loaded->TotalPhases, 3);
    EXPECT_EQ(loaded->Length[0], 100.0f);
    EXPECT_EQ(loaded->Length[1], 40.0f);
    EXPECT_EQ(loaded->Length[2], 0.5f);
    // The 99 set in the fourth length was never written, so that slot loads as 0.
    for (size_t i = 3; i < TAnimation::MAX_PHASES; ++i) EXPECT_EQ(loaded->Length[i], 0.0f);
    // What the record leaves out comes from the constructor.
    EXPECT_EQ(loaded->Direction, 1);
    EXPECT_EQ(loaded->PingPong, 0);
    EXPECT_EQ(loaded->LoopCount, 0);
    EXPECT_EQ(loaded->LoopTotal, 0);
    EXPECT_EQ(loaded->OriginalReverse, 0);
}

TEST_F(SaveRecordsTest, ZeroPhaseRecordIsThirtySixBytesAndLoads) {
    TAnimation a;
    a.TotalPhases = 0;
    BankStream out;
    zqSaveTAnimation(out.stream.get(), &a);
    // Without phases only the nine fixed fields remain, 9 * 4 = 36 bytes.
    EXPECT_EQ(out.Bytes().size(), 36u);
    auto in = out.Reader();
    auto loaded = zqLoadTAnimation(in.get());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->TotalPhases, 0);
    EXPECT_EQ(in->Pos(), 36);
}

TEST_F(SaveRecordsTest, AnyNonZeroPresenceReadsAnAnimation) {
    // The first field is 2 and the last gives one phase, whose length of 0 is added on the next
    // line.
    std::vector<uint8_t> record = Le({2, 0, 0, 0, 0, 0, 0, 0, 1});
    for (uint8_t b : Le({0})) record.push_back(b);
    auto loaded = zqLoadTAnimation(StreamOf(record).get());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->TotalPhases, 1);
}

// Records from the user's folder may be damaged: a phase count the timeline cannot
// hold, or a current phase outside the phases, fails through the stream-error path
// before a single length is stored.
TEST_F(SaveRecordsTest, DamagedAnimationRecordsFailThroughTheErrorPath) {
    struct Case {
        int32_t phase;
        int32_t phases;
    };
    // The counts are below zero, one above the 50 that fit, and huge. The phases are one past the
    // last index (3 of 3), negative, and 1 where there are no phases.
    for (const Case& c :
         {Case{0, -1}, Case{0, 51}, Case{0, 0x7fffffff}, Case{3, 3}, Case{-1, 2}, Case{1, 0}}) {
        std::vector<uint8_t> record = Le({1, 1, 0, c.phase, 0, 0, 0, 0, c.phases});
        // Enough following bytes that a loader which trusted the count would read on.
        record.resize(record.size() + 4 * 60, 0x41);
        auto in = StreamOf(record);
        EXPECT_THROW(zqLoadTAnimation(in.get()), DamagedRecordError)
            << "phase " << c.phase << " of " << c.phases;
        // Position 36 shows that the fixed fields were read and no length after them.
        EXPECT_EQ(in->Pos(), 36) << "phase " << c.phase << " of " << c.phases;
    }
}

// A counter or a phase length that is not a number, endless or below 0 is no record the
// game wrote: it fails through the same path, wherever it stands in the record.
TEST_F(SaveRecordsTest, ACounterOrLengthThatIsNoFiniteCountIsDamaged) {
    // Carries the exact bits of a float through Le, which takes integers; a conversion by value
    // would change them.
    const auto bits = [](float f) { return std::bit_cast<int32_t>(f); };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float counter, first, second;
    } cases[] = {{nan, 200, 200}, {inf, 200, 200},  {-inf, 200, 200}, {-0.5f, 200, 200},
                 {12, nan, 200},  {12, inf, 200},   {12, -1, 200},    {12, 200, nan},
                 {12, 200, -inf}, {12, 200, -1e-3f}};
    // Each case has one bad value, in the counter, the first length or the second, and ordinary
    // values in the other places.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.counter << ", " << c.first << ", " << c.second);
        auto in =
            StreamOf(Le({1, 1, bits(c.counter), 0, 1, 0, 0, 0, 2, bits(c.first), bits(c.second)}));
        EXPECT_THROW(zqLoadTAnimation(in.get()), DamagedRecordError);
    }
    // The edges a running timeline stands at load: a counter and lengths of 0 (also
    // the -0 a count down can leave), and values far beyond any frame number.
    for (const Case& c : {Case{0, 0, 0}, Case{-0.0f, 200, 0}, Case{6.6e22f, 200, 3e38f}}) {
        SCOPED_TRACE(testing::Message() << c.counter << ", " << c.first << ", " << c.second);
        EXPECT_NE(zqLoadTAnimation(StreamOf(Le({1, 1, bits(c.counter), 0, 1, 0, 0, 0, 2,
                                                bits(c.first), bits(c.second)}))
                                       .get()),
                  nullptr);
    }
}

// A timeline whose counter and lengths no frame number can hold (far values load; the
// rest only a fault could set) still answers with a frame in range.
TEST_F(SaveRecordsTest, TimelineOfFarValuesStillGivesFramesInRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float counter, length;
        int32_t reverse;
    } cases[] = {{6.6e22f, 200.0f, 1}, {-1.45e22f, 200.0f, 0}, {12.0f, 3e38f, 1},
                 {12.0f, -3e38f, 0},   {nan, 200.0f, 1},       {12.0f, nan, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.counter << " of " << c.length);
        TAnimation timeline;
        timeline.Active = 1;
        timeline.Counter = c.counter;
        timeline.Cycle = 1;
        timeline.Reverse = c.reverse;
        timeline.Length[0] = c.length;
        // Manage moves the timeline between the questions, so the states it leaves behind must
        // give a valid frame too.
        for (int tick = 0; tick < 3; ++tick) {
            // With 8 frames the answer must lie from 0 to 7, even when the counter or the length
            // is not a number.
            const int frame = timeline.GetAnimFrameProper(8);
            EXPECT_GE(frame, 0);
            EXPECT_LT(frame, 8);
            timeline.Manage();
        }
    }
}

TEST_F(SaveRecordsTest, FiftyPhasesIsTheLargestRecord) {
    // With 50 phases the last valid index is 49, so both fields stand at their upper edge.
    std::vector<uint8_t> record = Le({1, 1, 0, 49, 0, 0, 0, 0, 50});
    // 36 + 4 * 50 = 236 bytes, with all lengths 0.
    record.resize(36 + 4 * 50, 0);
    auto loaded = zqLoadTAnimation(StreamOf(record).get());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->TotalPhases, 50);
}

TEST_F(SaveRecordsTest, TruncatedAnimationRecordRaisesTheStreamError) {
    // Three phases are announced but only two lengths follow, so the third read runs out of bytes.
    std::vector<uint8_t> record = Le({1, 1, 0, 0, 0, 0, 0, 0, 3, 0, 0});
    EXPECT_THROW(zqLoadTAnimation(StreamOf(record).get()), plat::StreamReadError);
}

TEST_F(SaveRecordsTest, SineCounterStoresTruncatedValuesInRecordOrder) {
    TSineCounter c;
    c.Counter = 359.9f;
    c.Speed = 2.5f;
    c.StartPoint = 0;
    c.EndPoint = 360;
    c.ratio = -0.17f;
    c.RunOnce = 1;
    c.Active = 0;
    BankStream out;
    zqSaveTSineCounter(*out.stream, &c);
    // The order is presence, Counter, EndPoint, ratio, Speed, StartPoint. Fractions are cut: 359.9
    // gives 359, 2.5 gives 2 and -0.17 gives 0.
    EXPECT_EQ(out.Bytes(), Le({1, 359, 360, 0, 2, 0}));

    auto loaded = zqLoadTSineCounter(*out.Reader());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Counter, 359.0f);
    EXPECT_EQ(loaded->EndPoint, 360.0f);
    EXPECT_EQ(loaded->ratio, 0.0f);
    EXPECT_EQ(loaded->Speed, 2.0f);
    EXPECT_EQ(loaded->StartPoint, 0.0f);
    // Active and RunOnce are not in the record. They were saved from a counter with the opposite
    // values, so these are the values of a fresh one.
    EXPECT_EQ(loaded->Active, 1);
    EXPECT_EQ(loaded->RunOnce, 0);
}

TEST_F(SaveRecordsTest, SineCounterTruncatesNegativesTowardZero) {
    TSineCounter c;
    c.Counter = -2.7f;
    c.Speed = -0.5f;
    c.ratio = -1.0f;
    BankStream out;
    zqSaveTSineCounter(*out.stream, &c);
    const auto bytes = out.Bytes();
    // Rounding down would give -3 for -2.7 and -1 for -0.5; cutting toward zero gives -2 and 0.
    // The offsets 4, 12 and 16 are Counter, ratio and Speed.
    EXPECT_EQ(IntAt(bytes, 4), -2);
    EXPECT_EQ(IntAt(bytes, 12), -1);
    EXPECT_EQ(IntAt(bytes, 16), 0);
}

TEST_F(SaveRecordsTest, SineCounterPresenceMustBeExactlyOne) {
    BankStream none;
    zqSaveTSineCounter(*none.stream, nullptr);
    EXPECT_EQ(none.Bytes(), Le({0}));
    EXPECT_EQ(zqLoadTSineCounter(*none.Reader()), nullptr);

    // A first field of 2 is no sine counter, while the animation loader takes any value but 0.
    auto in = StreamOf(Le({2, 359, 360, 0, 2, 0}));
    EXPECT_EQ(zqLoadTSineCounter(*in), nullptr);
    // Only the first field was read; the five values after it are still in the stream.
    EXPECT_EQ(in->Pos(), 4);

    // The record ends after Counter, so reading EndPoint fails.
    EXPECT_THROW(zqLoadTSineCounter(*StreamOf(Le({1, 359}))), plat::StreamReadError);
}

}  // namespace
