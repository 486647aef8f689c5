/*
 * Pins down the random generator: its exact sequence, how seeds become states, and the bounds of
 * the integer and floating-point draws. Tests that own a plat::Random check the arithmetic
 * directly, while those that install the Null platform go through the free functions, which share
 * one generator in the registry. Since each draw moves that shared state on, a replay matches only
 * when the same calls are made in the same order after the same seed.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "platform/services.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "platform/system/system_services.h"

namespace {

// State sequence of state = state * 48271 mod (2^31 - 1) from seed 1, worked out from
// the recurrence by hand; the 10000th state is the generator's well-known check value.
TEST(Random, SeedOneFollowsTheRecurrence) {
    // The second state can be checked by hand: 48271 * 48271 = 2330089441, less 2147483647 is
    // 182605794.
    plat::Random r(1);
    const std::uint32_t expected[] = {48271u, 182605794u, 1291394886u, 1914720637u, 2078669041u};
    for (std::uint32_t e : expected) {
        r.NextDouble();
        EXPECT_EQ(r.State(), e);
    }
    // Starts at 5 because five draws were made above, so the state is read after draw 10000.
    for (int i = 5; i < 10000; ++i) r.NextDouble();
    EXPECT_EQ(r.State(), 399268537u);
}

TEST(Random, DrawsFromAKnownSeed) {
    // d = state / (2^31 - 1) for the states above; Rand(lo, hi) = lo + trunc(d * span).
    plat::Random r(1);
    // The third state gives d = 0.601, and 1 + trunc(0.601 * 6) = 1 + 3 = 4. The second gives
    // 0.085 * 6 = 0.51, which truncates to 0 and yields 1.
    const int dice[] = {1, 1, 4, 6, 6};
    for (int e : dice) EXPECT_EQ(r.Rand(1, 6), e);

    r.Seed(1);
    // Here the span is 7 and the lower bound -3: for the third state, -3 + trunc(0.601 * 7) = -3 +
    // 4 = 1.
    const int reversed[] = {-3, -3, 1, 3, 3};
    for (int e : reversed) EXPECT_EQ(r.Rand(3, -3), e);  // bounds in either order

    r.Seed(1);
    // The real-valued form does not truncate: the second draw is 2 + 0.08503 * 3 = 2.2551.
    EXPECT_DOUBLE_EQ(r.Rnd(2.0, 5.0), 2.0000674338080304);
    EXPECT_DOUBLE_EQ(r.Rnd(2.0, 5.0), 2.2550973474304645);
    EXPECT_DOUBLE_EQ(r.Rnd(2.0, 5.0), 3.8040578159522536);
}

TEST(Random, SeedsReduceIntoTheValidStates) {
    struct Case {
        int seed;
        std::uint32_t state;
    };
    // The seed is taken as an unsigned 32-bit number, reduced by the modulus, and a result of 0 is
    // replaced by 1.
    const Case cases[] = {
        {12345, 12345u},   {0, 1u},  // 0 would stay 0 for ever
        {INT_MAX, 1u},               // 2^31 - 1 reduces to 0
        {-5, 2147483644u},           // (2^32 - 5) mod (2^31 - 1)
        {INT_MIN, 1u},               // 2^31 mod (2^31 - 1)
    };
    for (const Case& c : cases) {
        plat::Random r(c.seed);
        EXPECT_EQ(r.State(), c.state) << c.seed;
        // The seed is reported as it was given, not as the reduced state.
        EXPECT_EQ(r.SeedValue(), c.seed);
        r.NextDouble();
        EXPECT_NE(r.State(), 0u);
    }
}

TEST(Random, SeededRunsReplayThroughTheRegistry) {
    plat::InstallPlatform(plat::Backend::Null);
    plat::SeedRnd(777);
    EXPECT_EQ(plat::RndSeed(), 777);
    std::vector<double> first;
    for (int i = 0; i < 50; ++i) {
        // The four kinds of draw are interleaved on purpose, because they all advance the same
        // state. The replay below has to repeat this order, four values a round.
        first.push_back(plat::Rand(0, 1000));
        first.push_back(plat::Rnd(-1.5, 1.5));
        first.push_back(plat::RndFloat());
        first.push_back(plat::RndDouble());
    }
    plat::InstallPlatform(plat::Backend::Null);  // a fresh registry, a new clock seed
    plat::SeedRnd(777);
    for (std::size_t i = 0; i < first.size(); i += 4) {
        // Exact comparison is right here: equal states go through equal arithmetic, and int and
        // float values fit a double without loss.
        EXPECT_EQ(plat::Rand(0, 1000), first[i]);
        EXPECT_EQ(plat::Rnd(-1.5, 1.5), first[i + 1]);
        EXPECT_EQ(plat::RndFloat(), first[i + 2]);
        EXPECT_EQ(plat::RndDouble(), first[i + 3]);
    }
    plat::ShutdownPlatform();
}

TEST(Random, StartSeedComesFromTheMillisecondClock) {
    auto clock = plat::CreateClock(plat::Backend::Real);
    const int before = clock->MilliSecs();
    auto system = plat::CreateSystemServices(plat::Backend::Null);
    const int after = clock->MilliSecs();
    const int seed = system->random().SeedValue();
    // Unsigned differences still order the three readings if the clock wraps between them. With
    // before = INT_MAX, seed = INT_MIN and after = INT_MIN + 1 they are 1 and 2.
    EXPECT_LE(static_cast<unsigned>(seed) - static_cast<unsigned>(before),
              static_cast<unsigned>(after) - static_cast<unsigned>(before));
}

TEST(Random, IntegerDrawsStayInsideTheirBounds) {
    plat::Random r(4242);
    struct Case {
        int a, b, lo, hi;
    };
    // The full int range has a span of 2^32, which does not fit an int, and the last case sits
    // right at the upper limit.
    const Case cases[] = {
        {1, 6, 1, 6},
        {6, 1, 1, 6},
        {5, 5, 5, 5},
        {-10, -2, -10, -2},
        {0, 0, 0, 0},
        {INT_MIN, INT_MAX, INT_MIN, INT_MAX},
        {INT_MAX - 1, INT_MAX, INT_MAX - 1, INT_MAX},
    };
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = r.Rand(c.a, c.b);
            ASSERT_GE(v, c.lo) << c.a << ".." << c.b;
            ASSERT_LE(v, c.hi) << c.a << ".." << c.b;
            seen.insert(v);
        }
        // Widened first, because INT_MAX - INT_MIN overflows an int.
        if (static_cast<long long>(c.hi) - c.lo < 10) {
            // Small ranges are covered completely: both ends are reachable.
            EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.hi - c.lo + 1));
        }
    }
}

TEST(Random, SingleArgumentForms) {
    plat::InstallPlatform(plat::Backend::Null);
    plat::SeedRnd(99);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) seen.insert(plat::Rand(4));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
    seen.clear();
    // The missing bound is 1, so an argument below it gives the range -1 to 1.
    for (int i = 0; i < 500; ++i) seen.insert(plat::Rand(-1));
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1}));
    for (int i = 0; i < 500; ++i) {
        const double x = plat::Rnd();
        // Both ends are excluded: the state runs from 1 to 2^31 - 2, so state / (2^31 - 1) reaches
        // neither 0 nor 1.
        EXPECT_GT(x, 0.0);
        EXPECT_LT(x, 1.0);
        const double y = plat::Rnd(8.0);
        EXPECT_GT(y, 0.0);
        EXPECT_LT(y, 8.0);
    }
    plat::ShutdownPlatform();
}

TEST(Random, FloatDrawsStayInsideTheirBounds) {
    plat::Random r(31337);
    struct Case {
        double a, b;
    };
    const Case cases[] = {{-1.5, 1.5}, {-2.0, 0.0}, {0.5, 3.0}, {1.0, 0.3}, {2.5, 2.5}};
    for (const Case& c : cases) {
        const double lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
        for (int i = 0; i < 2000; ++i) {
            const double v = r.Rnd(c.a, c.b);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            // Stored in a float field, as the particles do, it stays inside too.
            const float f = static_cast<float>(v);
            // Rounding to float keeps order, so the bounds have to be rounded the same way before
            // they are compared.
            ASSERT_GE(f, static_cast<float>(lo));
            ASSERT_LE(f, static_cast<float>(hi));
        }
    }
    for (int i = 0; i < 5000; ++i) {
        const float f = r.RndFloat();
        ASSERT_GE(f, 0.0f);
        // The strict limit is a rule of its own: the largest d, about 1 - 4.7e-10, would round to
        // 1.0f if it were simply narrowed.
        ASSERT_LT(f, 1.0f);
    }
}

TEST(Random, CLibraryGeneratorIsSeparate) {
    plat::Random r(5);
    plat::CSeedRand(3);
    const int a = plat::CRand();
    plat::CSeedRand(3);
    r.NextDouble();  // the program's generator does not disturb the C library's
    EXPECT_EQ(plat::CRand(), a);
    EXPECT_GE(a, 0);
    // 5 * 48271 = 241355 is below the modulus, so one draw needs no reduction. The CRand calls
    // added no step.
    EXPECT_EQ(r.State(), 5u * 48271u);
}

}  // namespace
