// The farm cat's pictures: its sitting still, eight walks and eight runs (each split over two
// or three strips), the preening, and the waiting cat's meow. Every frame stands the cat's
// paws on its feet point, 16 px below the point the game draws it at.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tools/contentgen/art_cat_rig.h"
#include "tools/contentgen/art_families.h"
#include "tools/contentgen/art_style.h"

namespace gen::art {

namespace {

constexpr double kCatFeet = 16;  // the feet point below the cat's point
constexpr double kIdleTurn = 0.6;

// The ground point of a frame drawn centred on the cat's point moved by the strip's offset.
void GroundOf(const Cell& c, double offsetX, double offsetY, double& gx, double& gy) {
    gx = c.width / 2.0 - offsetX;
    gy = c.height / 2.0 + kCatFeet - offsetY;
}

CatPose Sitting() {
    CatPose p;
    p.turn = kIdleTurn;
    p.sit = 1;
    p.tailUp = 0.05;
    return p;
}

// A motion over several strips: frame k of a strip is frame first + k of the whole.
Recipe Strip(int first, int total, double offsetX, double offsetY,
             std::function<CatPose(double t)> pose) {
    return [=](Canvas& canvas, const PictureShape& s) {
        PaintCells(canvas, s.frameWidth, s.frameHeight, s.frameCount,
                   [&](cairo_t* cr, const Cell& c) {
                       double gx, gy;
                       GroundOf(c, offsetX, offsetY, gx, gy);
                       DrawCat(cr, gx, gy, pose(double(first + c.index) / total));
                   });
    };
}

CatPose MeowPose(double t) {
    CatPose p = Sitting();
    const double first = std::sin(M_PI * Ramp(t, 0.1, 0.42));
    const double second = std::sin(M_PI * Ramp(t, 0.55, 0.88));
    p.mouth = std::max(first, second);
    p.headUp = 2.2 * p.mouth;
    p.headTurn = -0.25 * p.mouth;
    p.blink = 0.5 * p.mouth;
    p.tail = 0.4 * std::sin(4 * M_PI * t);
    return p;
}

CatPose PreenPose(double t) {
    CatPose p = Sitting();
    const double up = Ease(Ramp(t, 0.06, 0.24)) * (1 - Ease(Ramp(t, 0.8, 0.96)));
    p.washPaw = up;
    p.rub = std::sin(2 * M_PI * 3 * Ramp(t, 0.24, 0.8)) * up;
    p.tongue = up * (0.5 + 0.5 * std::sin(2 * M_PI * 5 * t));
    p.blink = 0.9 * up;
    p.headTurn = -0.35 * up;
    p.headUp = -1.0 * up + 0.6 * p.rub;
    p.tail = 0.35 * std::sin(2 * M_PI * t);
    return p;
}

ArtFamily MakeCat() {
    ArtFamily f;
    f.name = "cat";
    f.finished = true;
    f.sources = {"art_cat.cpp", "art_cat_rig.cpp", "art_cat_rig.h"};
    f.prefixes = {"catanim"};
    f.names = {"catidle"};
    f.recipes["catidle"] = [](Canvas& canvas, const PictureShape&) {
        DrawCat(canvas.cr(), canvas.width() / 2.0, canvas.height() / 2.0 + kCatFeet, Sitting());
    };
    // The waiting cat meows from the strips' offset (-5, 6), and the farm cat preens from
    // (-1, 7); both begin and end sitting as in its still.
    f.recipes["catanimmeow1.png"] = Strip(0, 35, -5, 6, MeowPose);
    f.recipes["catanimmeow2.png"] = Strip(20, 35, -5, 6, MeowPose);
    f.recipes["catanimpreen1.png"] = Strip(0, 50, -1, 7, PreenPose);

    const struct {
        const char* name;
        double turn;
        std::vector<int> walk, run;
    } ways[] = {
        {"down", 0.0, {24, 6, 1}, {15, 2}},
        {"downleft", -0.9, {15, 15, 1}, {6, 6, 5}},
        {"downright", 0.9, {15, 15, 1}, {6, 6, 5}},
        {"up", M_PI, {24, 6, 1}, {15, 2}},
        {"upleft", -(M_PI - 0.9), {12, 12, 7}, {6, 6, 5}},
        {"upright", M_PI - 0.9, {12, 12, 7}, {6, 6, 5}},
        {"left", -M_PI / 2, {12, 12, 7}, {10, 7}},
        {"right", M_PI / 2, {12, 12, 7}, {10, 7}},
    };
    for (const auto& w : ways) {
        const double turn = w.turn;
        // The walks' 31 frames and the runs' 17 loop: the frame after the last is the first.
        int first = 0;
        for (std::size_t k = 0; k < w.walk.size(); ++k) {
            f.recipes["catanimwalk" + std::string(w.name) + std::to_string(k + 1) + ".png"] =
                Strip(first, 31, 0, 0, [turn](double t) {
                    CatPose p;
                    p.turn = turn;
                    CatWalk(p, t, 4.5);
                    return p;
                });
            first += w.walk[k];
        }
        first = 0;
        for (std::size_t k = 0; k < w.run.size(); ++k) {
            f.recipes["catanimrun" + std::string(w.name) + std::to_string(k + 1) + ".png"] =
                Strip(first, 17, 0, 0, [turn](double t) {
                    CatPose p;
                    p.turn = turn;
                    CatRun(p, t, 9);
                    return p;
                });
            first += w.run[k];
        }
    }
    return f;
}

[[maybe_unused]] const bool kCatRegistered = RegisterFamily(MakeCat());

}  // namespace

}  // namespace gen::art
