// Graphs: straight and curved segments, the ends, steps, and the compiled tables.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/particles/graph.h"

using plat::Graph;
using plat::GraphAxis;
using plat::GraphKey;

namespace {

TEST(Graph, EmptyReadsItsDefaultAndKeysHoldAtTheEnds) {
    Graph g(GraphAxis::EffectTime, 7.0f);
    // Without keys the position does not matter.
    EXPECT_FLOAT_EQ(g.Get(123.0f), 7.0f);
    g.AddKey({100.0f, 2.0f});
    g.AddKey({300.0f, 6.0f});
    // From 2 at 100 to 6 at 300 the value gains 4 over 200, so 250 gives 2 + 4 * 0.75 = 5. Outside
    // the keys, the nearest one holds.
    struct {
        float x, value;
    } cases[] = {{-50, 2}, {0, 2}, {100, 2}, {200, 4}, {250, 5}, {300, 6}, {1e9f, 6}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(g.Evaluate(c.x), c.value) << c.x;
    // Not a number compares false with everything; it is expected to read as the first key.
    EXPECT_FLOAT_EQ(g.Evaluate(std::nanf("")), 2.0f);
}

TEST(Graph, KeysAreSortedAndEqualFramesMakeAStep) {
    Graph g(GraphAxis::ParticleLife, 0.0f);
    g.AddKey({1.0f, 0.0f});
    g.AddKey({0.5f, 1.0f});
    g.AddKey({0.0f, 1.0f});
    g.AddKey({0.5f, 0.0f});  // same frame, after the first one: a drop
    ASSERT_EQ(g.Keys().size(), 4u);
    EXPECT_FLOAT_EQ(g.Keys()[0].frame, 0.0f);
    EXPECT_FLOAT_EQ(g.Evaluate(0.49f), 1.0f);
    // Exactly on the step the later added key wins, so sorting must keep keys of equal frame in
    // the order they were added.
    EXPECT_FLOAT_EQ(g.Evaluate(0.5f), 0.0f);
    EXPECT_FLOAT_EQ(g.Evaluate(0.75f), 0.0f);
}

TEST(Graph, CurvedKeysBendTheSegmentThroughTheirControlPoints) {
    Graph straight(GraphAxis::ParticleLife, 0.0f), curved(GraphAxis::ParticleLife, 0.0f);
    straight.AddKey({0.0f, 0.0f});
    straight.AddKey({1.0f, 1.0f});
    GraphKey a{0.0f, 0.0f, true, 0.0f, 0.0f, 0.0f, 1.0f};  // leaves steeply upwards
    GraphKey b{1.0f, 1.0f, true, 1.0f, 1.0f, 1.0f, 1.0f};
    curved.AddKey(a);
    curved.AddKey(b);
    EXPECT_FLOAT_EQ(straight.Evaluate(0.25f), 0.25f);
    // The straight graph gives 0.25 here; the control point at (0, 1) lifts the curve to more than
    // twice that.
    EXPECT_GT(curved.Evaluate(0.25f), 0.5f);
    EXPECT_NEAR(curved.Evaluate(0.0f), 0.0f, 1e-6);
    EXPECT_NEAR(curved.Evaluate(1.0f), 1.0f, 1e-6);
    // Rises monotonically between its keys.
    float last = -1.0f;
    for (int i = 0; i <= 20; ++i) {
        const float v = curved.Evaluate(float(i) / 20.0f);
        EXPECT_GE(v, last);
        last = v;
    }
}

TEST(Graph, CompiledTablesMatchTheKeysAndStaySmall) {
    Graph life(GraphAxis::ParticleLife, 1.0f);
    life.AddKey({0.0f, 0.0f});
    life.AddKey({0.3f, 1.0f});
    life.AddKey({1.0f, 0.2f});
    Graph time(GraphAxis::EffectTime, 0.0f);
    time.AddKey({0.0f, 10.0f});
    time.AddKey({2000.0f, 30.0f});
    Graph huge(GraphAxis::EffectTime, 0.0f);
    huge.AddKey({0.0f, 0.0f});
    // Close to the largest float, so neither the table size nor the arithmetic may grow with the
    // span.
    huge.AddKey({3e38f, 1.0f});
    // From here Get can be held against Evaluate, which gives the reference value.
    for (Graph* g : {&life, &time, &huge}) g->Compile();
    for (int i = 0; i <= 100; ++i) {
        const float f = float(i) / 100.0f;
        EXPECT_NEAR(life.Get(f), life.Evaluate(f), 0.01f) << f;
        EXPECT_NEAR(time.Get(f * 2000.0f), time.Evaluate(f * 2000.0f), 0.06f);
    }
    EXPECT_FLOAT_EQ(time.Get(-5.0f), 10.0f);
    EXPECT_FLOAT_EQ(time.Get(1e9f), 30.0f);
    EXPECT_FLOAT_EQ(life.Get(std::nanf("")), 0.0f);
    // Half of the span of 3e38, so half of the way from 0 to 1.
    EXPECT_NEAR(huge.Get(1.5e38f), 0.5f, 0.01f);
    // A graph with one value all along must still compile, although it has no change to measure a
    // step by.
    Graph flat(GraphAxis::EffectTime, 0.0f);
    flat.AddKey({0.0f, 4.0f});
    flat.AddKey({1e6f, 4.0f});
    flat.Compile();
    EXPECT_TRUE(flat.Compiled());
    EXPECT_FLOAT_EQ(flat.Get(5e5f), 4.0f);
}

}  // namespace
