// The peacock's walk: a straight step at its goal while the walk mask lets it, a detour
// along the blocking object's ring of anchor points when it does not, the walking
// picture by direction, and its place in the depth order.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "dize/dize_map.h"
#include "dize/farmplay.h"
#include "dize/objects/peacock.h"
#include "dize/objects/peacock_map.h"
#include "dize/play_shell.h"
#include "framework/globals.h"
#include "framework/logic_clock.h"
#include "platform/system/clock.h"
#include "platform/system/system_services.h"

int walkCount = 0;

namespace {

using peacock_map::Map;
using peacock_map::TileX;
using peacock_map::TileY;

constexpr double kDegrees = 180.0 / 3.14159265358979323846;

float Heading(float dy, float dx) {
    return static_cast<float>(std::atan2(static_cast<double>(dy), static_cast<double>(dx)) *
                              kDegrees);
}
float Cos(float degrees) {
    return static_cast<float>(std::cos(static_cast<double>(degrees) / kDegrees));
}
float Sin(float degrees) {
    return static_cast<float>(std::sin(static_cast<double>(degrees) / kDegrees));
}

}  // namespace

int TPeacock::Walk() {
    TDizeMap* map = Map();
    if (!map) return 0;
    const float speed = GetPeacockMoveSpeed();
    if (map->IsCrash(goalx, goaly) != 0) return 0;
    const float fx = FootX();
    const float fy = FootY();
    float angle = 0;
    if (!walkPath) {
        angle = Heading(goaly - fy, goalx - fx);
        const float dx = speed * Delta * Cos(angle);
        const float dy = speed * Delta * Sin(angle);
        bool blocked = map->IsCrash(fx + dx, fy + dy) != 0;
        if (blocked) {
            // Straight through the object it was sent through, from its first step into
            // it: a peacock at its edge would otherwise be refused that step for good.
            if (const auto passing = avoidCrashDetectionWithinObject.lock()) {
                const auto at = [&](float x, float y) {
                    return map->GetObjectAtScreenPos(static_cast<int>(x), static_cast<int>(y), -1,
                                                     objTypePeacock, objTypeFeather);
                };
                if (at(fx, fy) == passing || at(fx + dx, fy + dy) == passing) blocked = false;
            }
        }
        if (blocked) {
            FindShortestPath();
        } else {
            sx += dx;
            sy += dy;
        }
        hasChangedAnimation = 0;
    } else {
        WalkTheLine();
    }
    if (std::abs(static_cast<int>(fx) - static_cast<int>(goalx)) < 4 &&
        std::abs(static_cast<int>(fy) - static_cast<int>(goaly)) < 4) {
        ReachedGoal();
    } else if (hasChangedAnimation == 0) {
        SetWalkingAnimation(angle);
    }
    calculateDrawOrder();
    hasChangedAnimation = 1;
    UpdateHarvestPosition();
    // Of several walking peacocks only the first to step in a tick moves the count on.
    if (walkCountPrivate == walkCount) {
        ++walkCount;
        if (walkCount % kLayoutEverySteps == 0) map->UpdateMapLayout(0);
    }
    walkCountPrivate = walkCount;
    return 1;
}

int TPeacock::WalkTheLine() {
    const float speed = GetPeacockMoveSpeed();
    const float fx = FootX();
    const float fy = FootY();
    AnchorLink link;
    if (walkPath && walkPathNext >= 0 && static_cast<size_t>(walkPathNext) < walkPath->size()) {
        link = (*walkPath)[static_cast<size_t>(walkPathNext)];
    }
    const TMapObjectRef obstacle = walkPathObj.lock();
    if (!link || !link->Value() || !obstacle) {
        plat::PrintLine(u"Walkpath wrong, shouldn't happen");
        walkPathNext = -1;
        walkPath.reset();
        walkPathObj.reset();
        return 0;
    }
    const TVector& v = *link->Value();
    const float tx = obstacle->sx + static_cast<float>(v.x);
    const float ty = obstacle->sy + static_cast<float>(v.y);
    const float angle = Heading(ty - fy, tx - fx);
    sx += speed * Delta * Cos(angle);
    sy += speed * Delta * Sin(angle);
    if (std::abs(static_cast<int>(fx) - static_cast<int>(tx)) < 3 &&
        std::abs(static_cast<int>(fy) - static_cast<int>(ty)) < 3) {
        ++walkPathNext;
        if (static_cast<size_t>(walkPathNext) >= walkPath->size()) {
            walkPathNext = -1;
            walkPath.reset();
            walkPathObj.reset();
        }
    }
    return 0;
}

int TPeacock::FindShortestPath() {
    TDizeMap* map = Map();
    if (!map) return 0;
    const float speed = GetPeacockMoveSpeed();
    const float fx = FootX();
    const float fy = FootY();
    const float angle = Heading(goaly - fy, goalx - fx);
    const int px = static_cast<int>(fx + speed * Delta * Cos(angle));
    const int py = static_cast<int>(fy + speed * Delta * Sin(angle));
    const TMapObjectRef obstacle =
        map->GetObjectAtScreenPos(px, py, -1, objTypePeacock, objTypeFeather);
    const AnchorLink start =
        obstacle ? obstacle->GetNearestAnchor(static_cast<int>(fx), static_cast<int>(fy)) : nullptr;
    if (obstacle && !start) {
        // An object without anchors (the broom stand) has no ring to walk round: the
        // peacock goes straight through it. A new goal instead left a peacock whose every
        // field lay beyond the stand turning at its side for good, never eating or
        // shedding again.
        avoidCrashDetectionWithinObject = obstacle;
        walkPath.reset();
        return 0;
    }
    if (!start || !start->Value()) {
        // Nothing to walk round (a masked pixel outside any object's footprint): planning
        // nothing here would leave the peacock at the refused step for good. It chooses a
        // new goal, as when no anchor sees this one.
        RestartWalk();
        return 0;
    }
    // One way round the ring from the nearest anchor until an anchor sees the goal.
    auto scan = [&](bool forwards, WalkPath& out) {
        AnchorLink link = start;
        while (true) {
            const bool found = CanProceedToGoal(*link->Value(), obstacle) == 1;
            out.push_back(link);
            if (found) return true;
            if (forwards) {
                link = link->NextLink();
                if (!link) link = obstacle->AnchorPoints->FirstLink();
            } else {
                link = link->PrevLink();
                if (!link) link = obstacle->AnchorPoints->LastLink();
            }
            if (!link || link == start || !link->Value()) return false;
        }
    };
    auto forward = std::make_shared<WalkPath>();
    if (!scan(true, *forward)) {
        plat::PrintLine(u"RestartWalk() - A");
        RestartWalk();
        return 0;
    }
    auto backward = std::make_shared<WalkPath>();
    if (!scan(false, *backward)) {
        plat::PrintLine(u"RestartWalk() - B");
        RestartWalk();
        return 0;
    }
    // A tie goes the backward way.
    auto chosen = forward->size() < backward->size() ? forward : backward;
    if (chosen->size() == 1) {
        // The nearest anchor sees the goal: straight on, through the obstacle.
        avoidCrashDetectionWithinObject = obstacle;
        walkPath.reset();
        return 0;
    }
    chosen->erase(chosen->begin());
    walkPath = chosen;
    walkPathNext = 0;
    walkPathObj = obstacle;
    return 0;
}

int TPeacock::CanProceedToGoal(const TVector& anchor, const TMapObjectRef& obstacle) {
    TDizeMap* map = Map();
    if (!map || !obstacle) return 0;
    float px = obstacle->sx + static_cast<float>(anchor.x);
    float py = obstacle->sy + static_cast<float>(anchor.y);
    const float angle = Heading(goaly - py, goalx - px);
    // The whole tick's quarter step, whatever this tick's length: the answer is a line
    // test, and a step scaled by a zero or tiny tick would never leave the tiles.
    const float probe = GetPeacockMoveSpeed() / 4;
    const float stepX = probe * Cos(angle);
    const float stepY = probe * Sin(angle);
    const int left = static_cast<int>(obstacle->mx);
    const int top = static_cast<int>(obstacle->my);
    const int right = left + obstacle->tileWidth;
    const int bottom = top + obstacle->tileHeight;
    // Most probes fall on the mask pixel of the probe before: its answer stands.
    int lastMaskX = INT32_MIN, lastMaskY = INT32_MIN, lastCrash = 0;
    while (true) {
        px += stepX;
        py += stepY;
        const int c = TileX(static_cast<int>(px));
        const int r = TileY(static_cast<int>(py));
        if (c < left || c >= right || r < top || r >= bottom) return 1;
        if (px < 0 || px >= static_cast<float>(ScreenWidth) || py < 0 ||
            py >= static_cast<float>(ScreenHeight)) {
            return 1;
        }
        const int mxp = static_cast<int>(px / 2);
        const int myp = static_cast<int>(py / 2);
        if (mxp != lastMaskX || myp != lastMaskY) {
            lastMaskX = mxp;
            lastMaskY = myp;
            lastCrash = map->IsCrash(px, py);
        }
        if (lastCrash != 0) return 0;
    }
}

int TPeacock::SetWalkingAnimation(float angle) {
    if (timeOfLastAnimationChange != 0) {
        const std::uint32_t now = static_cast<std::uint32_t>(plat::MilliSecs());
        const std::uint32_t then = static_cast<std::uint32_t>(timeOfLastAnimationChange);
        if (now - then < static_cast<std::uint32_t>(kAnimationGateMs)) return 0;
    }
    if (angle < 0) angle += 360;
    QMAnimationRef picture;
    if (angle >= 337 || angle < 22) {
        picture = animWalkRight;
    } else if (angle < 67) {
        picture = animWalkDownRight;
    } else if (angle < 112) {
        picture = animWalkDown;
    } else if (angle < 157) {
        picture = animWalkDownLeft;
    } else if (angle < 202) {
        picture = animWalkLeft;
    } else if (angle < 247) {
        picture = animWalkUpLeft;
    } else if (angle < 292) {
        picture = animWalkUp;
    } else {
        picture = animWalkUpRight;
    }
    if (picture != currentAnim) {
        SetAnimation(picture);
        hasChangedAnimation = 1;
    }
    return 0;
}

int TPeacock::ReachedGoal() {
    sx = goalx + 10;
    sy = goaly - 35;
    hasChangedAnimation = 0;
    hasReachedGoal = 1;
    avoidCrashDetectionWithinObject.reset();
    walkCount = 1;
    if (TDizeMap* map = Map()) map->UpdateMapLayout(0);
    return 0;
}

int TPeacock::calculateDrawOrder() {
    TDizeMap* map = Map();
    if (!map) return 0;
    const float probes[][2] = {{29, ymod + 27}, {29, ymod + 54}, {0, ymod + 27},
                               {0, ymod + 54},  {29, ymod},      {0, ymod}};
    for (const auto& p : probes) {
        const TMapObjectRef obj = map->GetObjectAtScreenPos(
            static_cast<int>(sx + p[0]), static_cast<int>(sy + p[1]), -1, -1, -1);
        if (obj && obj->objType == objTypeSoil) {
            drawAfterObject = obj;
            return 0;
        }
    }
    drawAfterObject.reset();
    const TMapObjectRef barn = map->GetFirstBarnForCat();
    if (!barn || !map->mapDrawOrder) return 0;
    const auto& order = *map->mapDrawOrder;
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i] == barn) {
            drawAfterObject = i == 0 ? barn : order[i - 1];
            break;
        }
    }
    return 0;
}

int TPeacock::UpdateHarvestPosition() {
    ppy = sy + 30;
    mx = static_cast<float>(TileX(static_cast<int>(sx)));
    my = static_cast<float>(TileY(static_cast<int>(sy)));
    harvestX = sx + HarvestModifyX;
    harvestY = sy + HarvestModifyY;
    return 0;
}

int TPeacock::HasBeenMoved() {
    walkPath.reset();
    walkPathNext = -1;
    walkPathObj.reset();
    if (animalState == animalStateEat) {
        StartWalkToEat();
    } else if (animalState == animalStateNeedWater) {
        StartWalkToShed();
    }
    avoidCrashDetectionWithinObject.reset();
    wasJustMoved = 1;
    return 0;
}
