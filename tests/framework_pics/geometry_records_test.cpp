// Circles and line segments: their arithmetic, and drawing in their own colour with the
// neutral state afterwards.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/vectors.h"
#include "pics_support.h"

namespace pics {
namespace {

// Also keeps the bounding box and colour of every filled polygon.
class PolygonGraphics : public RecordingGraphics {
public:
    std::vector<DrawnQuad> polygons;

protected:
    // The box starts from vertex 0, so a polygon needs at least one vertex. Colour and alpha are
    // copied from the graphics state at the moment of the call, so a later SetColor does not
    // change a polygon already kept.
    void DevicePolygon(const float* x, const float* y, int count) override {
        DrawnQuad d;
        float minX = x[0], maxX = x[0], minY = y[0], maxY = y[0];
        for (int i = 1; i < count; ++i) {
            minX = std::min(minX, x[i]), maxX = std::max(maxX, x[i]);
            minY = std::min(minY, y[i]), maxY = std::max(maxY, y[i]);
        }
        d.left = minX, d.top = minY, d.width = maxX - minX, d.height = maxY - minY;
        d.r = red_, d.g = green_, d.b = blue_, d.alpha = alpha_;
        polygons.push_back(d);
    }
};

class GeometryRecordsTest : public PicsTest {
protected:
    void SetUp() override {
        PicsTest::SetUp();
        // Both raw pointers are taken before the move, because the platform then owns the object
        // and g is empty. They stay valid only while the platform keeps this graphics object. It
        // is installed before OpenGraphics, so the 1024 by 768 screen is opened on it.
        auto g = std::make_unique<PolygonGraphics>();
        poly = g.get();
        gfx = g.get();
        plat::Platform().graphics = std::move(g);
        plat::OpenGraphics(1024, 768);
    }
    PolygonGraphics* poly = nullptr;
};

TEST_F(GeometryRecordsTest, LineArithmetic) {
    auto line = TLine::Create(0, 0, 3, 4);
    EXPECT_DOUBLE_EQ(line->length, 0);  // until asked
    line->CalcLength();
    EXPECT_DOUBLE_EQ(line->length, 5);
    // Slope is the change in y over the change in x: (4 - 0) / (3 - 0).
    EXPECT_DOUBLE_EQ(line->CalcSlope(), 4.0 / 3.0);
    auto v = line->GetVector();
    EXPECT_DOUBLE_EQ(v->x, 3);
    EXPECT_DOUBLE_EQ(v->y, 4);
    line->SetFromVector(*v, 10, 10);
    EXPECT_DOUBLE_EQ(line->ex, 13);
    EXPECT_DOUBLE_EQ(line->ey, 14);
    EXPECT_DOUBLE_EQ(line->length, 5);  // not updated

    // The vector is added to the start point: 1 + 3 = 4 and 2 + 4 = 6.
    auto made = TLine::CreateFromVector(1, 2, *v);
    EXPECT_DOUBLE_EQ(made->ex, 4);
    EXPECT_DOUBLE_EQ(made->ey, 6);
    // The slope division has no guard: a vertical line gives 4 / 0, infinity, and a line of no
    // length gives 0 / 0, not a number. Callers must be ready for both.
    EXPECT_TRUE(std::isinf(TLine::Create(1, 1, 1, 5)->CalcSlope()));
    EXPECT_TRUE(std::isnan(TLine::Create(1, 1, 1, 1)->CalcSlope()));
    EXPECT_EQ(TCollideObject{}.Value, 0);
}

TEST_F(GeometryRecordsTest, ShapesDrawInTheirColourAndLeaveWhite) {
    auto red = TColor::Create(255, 0, 0, 0.5f);
    auto circle = TCircle::Create(100, 50, 20, red);
    EXPECT_FLOAT_EQ(circle->r, 20);
    // A colour that is neither the circle's nor white, so the checks can tell using the circle's
    // own colour and resetting to white apart from leaving the state alone.
    plat::SetColor(1, 2, 3);
    circle->Draw();
    ASSERT_EQ(poly->polygons.size(), 1u);
    const auto& c = poly->polygons[0];
    EXPECT_EQ(c.r, 255);
    EXPECT_FLOAT_EQ(c.alpha, 0.5f);
    // A polygon of many sides stands in for the oval.
    EXPECT_NEAR(c.left, 80, 0.1);
    // The oval is placed by its centre: 50 - 20 = 30 for the top, and twice the radius, 40, for
    // the width. The tolerance allows for straight sides that may not quite touch the true circle.
    EXPECT_NEAR(c.top, 30, 0.1);
    EXPECT_NEAR(c.width, 40, 0.1);
    int r, g, b;
    plat::GetColor(r, g, b);
    // With channels of at most 255, the sum reaches 765 only when all three are full, so one check
    // proves white.
    EXPECT_EQ(r + g + b, 3 * 255);
    EXPECT_FLOAT_EQ(plat::GetAlpha(), 1.0f);

    // Without a colour: the current one, left as it is.
    plat::SetColor(7, 8, 9);
    TCircle::Create(10, 10, 0, nullptr)->Draw();  // radius 0: an oval of size 0
    EXPECT_NEAR(poly->polygons[1].width, 0, 1e-4);
    EXPECT_EQ(poly->polygons[1].r, 7);

    auto line = TLine::Create(10, 20, 30, 20);
    line->Color = TColor::Create(0, 255, 0, 1.0f);
    line->Draw(0);
    ASSERT_EQ(poly->polygons.size(), 3u);
    // Kept so that the two drawings can be compared by their difference, whatever width the line
    // polygon itself has.
    const float shortWidth = poly->polygons[2].width;
    EXPECT_EQ(poly->polygons[2].g, 255);
    line->Draw(1);
    ASSERT_EQ(poly->polygons.size(), 4u);
    EXPECT_NEAR(poly->polygons[3].width - shortWidth, 1.0f, 1e-4);  // the end pixel too
    // Draw(1) turns the last-pixel setting on only for its own line; left on, it would lengthen
    // lines drawn later.
    EXPECT_FALSE(plat::Platform().graphics->GetDrawLastPixel());
    plat::GetColor(r, g, b);
    EXPECT_EQ(r + g + b, 3 * 255);
}

}  // namespace
}  // namespace pics
