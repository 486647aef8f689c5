// The farm cat on the move: walking between barn corners and turning to a fixed side
// round what blocks the way, running after a rodent and back with a detour along the
// one obstacle's anchor ring, the goals reached, the wait off screen, the direction
// animations, the object it is drawn after, and what a change of the map does to it.
#include <cstdint>
#include <cstdlib>

#include "dize/dize_map.h"
#include "dize/farmplay.h"
#include "dize/objects/cat.h"
#include "dize/objects/cat_geometry.h"
#include "dize/objects/crop_field.h"
#include "dize/objects/objects.h"
#include "dize/objects/peacock_map.h"
#include "dize/objects/rodent.h"
#include "dize/play_shell.h"
#include "framework/globals.h"
#include "framework/logic_clock.h"
#include "framework/truncation.h"
#include "platform/system/clock.h"

namespace {

using peacock_map::Map;

// Without a map nothing blocks the cat.
int Crash(float x, float y) {
    TDizeMap* map = Map();
    return map ? map->IsCrash(x, y) : 0;
}

// Per axis on truncated coordinates.
bool Within(float x, float y, float gx, float gy, int n) {
    // The limit itself is outside: with n = 3, x = 100.9 and gx = 103 give a distance of 3 and
    // fail, while x = 101 gives 2 and passes.
    return std::abs(TruncateToInt32(x) - TruncateToInt32(gx)) < n &&
           std::abs(TruncateToInt32(y) - TruncateToInt32(gy)) < n;
}

struct Step {
    float dx, dy;
};
// Delta scales the step to the length of the tick. At speed 0.5, Delta 2 and angle 90 the step is
// 0 across and 1 pixel down.
Step StepAlong(float speed, double angle) {
    return {static_cast<float>(speed * Delta * catgeo::Cos(angle)),
            static_cast<float>(speed * Delta * catgeo::Sin(angle))};
}

bool IsBarn(const TMapObjectRef& obj) {
    return obj && obj->objType == TMapObject::objTypeBarn;
}

}  // namespace

// Restarts the animation's timer even if it was already the current one, and stamps the time that
// ChooseDirection measures its gate from.
int TCat::SetAnimation(const QMAnimationRef& anim) {
    currentAnim = anim;
    if (anim && anim->admin) anim->admin->Reset();
    timeOfLastAnimationChange = static_cast<int64_t>(plat::MilliSecs());
    return 0;
}

// Changes the state and the animation only. The caller must already have put the cat where it is
// to sit.
int TCat::SetStateIdle() {
    catState = catStateIdle;
    SetAnimation(animPreen);
    return 0;
}

// The goal is where the feet go, not the picture's place. Clearing the stamp and
// hasChangedAnimation lets the first tick choose a direction at once, and an old detour must go
// because its anchors were picked for the former goal.
int TCat::SetStateWalking(int x, int y) {
    tx = static_cast<float>(x);
    ty = static_cast<float>(y);
    catState = catStateWalking;
    hasChangedAnimation = 0;
    timeOfLastAnimationChange = 0;
    forceAngleMod = 0;
    DropDetour();
    return 0;
}

// Shares the walk's reset, so the running state has to be set after that call. A nonzero back
// marks the way home: the cat then looks for rodents as it runs, and sits down on arrival instead
// of waiting off screen.
int TCat::SetStateRunning(int x, int y, int back) {
    SetStateWalking(x, y);
    catState = catStateRunning;
    runningBackToBarn = back;
    return 0;
}

// The three fields are cleared together, since LogicRunning looks at walkPath alone to decide
// whether a detour is on.
void TCat::DropDetour() {
    walkPath.reset();
    walkPathNext = -1;
    walkPathObj.reset();
}

void TCat::ChooseDirection(float a, const std::array<QMAnimationRef, 8>& set) {
    // A stamp of 0 is a new walk or run, whose first request always passes.
    if (timeOfLastAnimationChange != 0) {
        // Unsigned 32-bit subtraction stays right when the clock wraps: from 0xFFFFFF00 to
        // 0x00000064 it gives 356 ms, which is still inside the gate.
        const auto since = static_cast<uint32_t>(plat::MilliSecs()) -
                           static_cast<uint32_t>(timeOfLastAnimationChange);
        if (since < static_cast<uint32_t>(kAnimationGateMs)) return;
    }
    // Heading gives negative angles for the upper half, so -45 becomes 315 and falls in the band
    // from 292 to 337, up-right.
    if (a < 0) a += 360;
    // Indices: 0 down, 1 down-left, 2 down-right, 3 left, 4 right, 5 up-left, 6 up-right,
    // 7 up. Whatever falls in no band (360 or more, still negative) faces right.
    size_t pick = 4;
    if (a >= 22 && a < 67) {
        pick = 2;
    } else if (a >= 67 && a < 112) {
        pick = 0;
    } else if (a >= 112 && a < 157) {
        pick = 1;
    } else if (a >= 157 && a < 202) {
        pick = 3;
    } else if (a >= 202 && a < 247) {
        pick = 5;
    } else if (a >= 247 && a < 292) {
        pick = 7;
    } else if (a >= 292 && a < 337) {
        pick = 6;
    }
    // An unchanged direction is left alone; setting it again would restart its cycle and push the
    // gate's time forward.
    if (set[pick] != currentAnim) {
        SetAnimation(set[pick]);
        hasChangedAnimation = 1;
    }
}

int TCat::SetWalkingAnimation(float angle) {
    ChooseDirection(angle, animWalk);
    return 0;
}

int TCat::SetRunningAnimation(float angle) {
    ChooseDirection(angle, animRun);
    return 0;
}

// One tick of the walk. Collisions and the goal are measured at the feet, collisionModifyY below
// sy, while the step is added to the picture's place. A blocked step is replaced by the first free
// one found by turning 10 degrees at a time to the side given by the two corners.
int TCat::LogicWalking() {
    const float feetY = sy + static_cast<float>(collisionModifyY);
    if (currentAnim) currentAnim->Logic();
    const float a = catgeo::Heading(ty - feetY, tx - sx);
    double taken = a;
    Step step = StepAlong(CAT_WALK_SPEED, a);
    const bool blocked = Crash(sx + step.dx, feetY + step.dy) != 0;
    if (blocked) {
        const int s = TurningSide(lastBarnCorner, currentBarnCorner);
        forceAngleMod = s;
        // The directions repeat every 36 turns of 10 degrees: past those the last of the
        // 5001 candidates is taken.
        bool found = false;
        // With a = 0, s = 1 and both 0 and 10 degrees blocked, a free 20 is taken. If s is 0,
        // every candidate is the blocked heading itself and none is found.
        for (int i = 0; i < 36 && !found; ++i) {
            const double candidate = static_cast<double>(a) + s * 10.0 * i;
            const Step try_ = StepAlong(CAT_WALK_SPEED, candidate);
            if (Crash(sx + try_.dx, feetY + try_.dy) == 0) {
                step = try_;
                taken = candidate;
                found = true;
            }
        }
        if (!found) {
            // Even when hemmed in the cat still moves. 50000 degrees leave 320 after whole turns,
            // so with s = 1 it goes 40 degrees to the anticlockwise side of its heading; with s =
            // 0 it goes straight on.
            taken = static_cast<double>(a) + s * 10.0 * 5000;
            step = StepAlong(CAT_WALK_SPEED, taken);
        }
    }
    sx += step.dx;
    sy += step.dy;
    // The flag is still 1 from the tick before, so a cat skirting an obstacle keeps its animation
    // instead of flickering between the turned directions. Only a free step asks for a new one.
    if (!blocked) hasChangedAnimation = 0;
    if (Within(sx, feetY, tx, ty, 3)) {
        WalkingReachedGoal();
    } else if (hasChangedAnimation == 0) {
        SetWalkingAnimation(static_cast<float>(taken));
    }
    hasChangedAnimation = 1;
    CheckForRodent();
    return 0;
}

// One tick of the run: along the detour if there is one, otherwise straight at the goal. A blocked
// straight step moves nothing in this tick and only looks for a detour. While on a detour
// hasChangedAnimation stays 1, so the direction chosen when it began is kept.
int TCat::LogicRunning() {
    const float feetY = sy + static_cast<float>(collisionModifyY);
    if (currentAnim) currentAnim->Logic();
    const float a = catgeo::Heading(ty - feetY, tx - sx);
    if (walkPath) {
        WalkTheLine();
    } else {
        const Step step = StepAlong(CAT_RUN_SPEED, a);
        const float nx = sx + step.dx;
        // Beyond the screen's sides nothing blocks.
        const bool blocked =
            nx >= 0 && nx < static_cast<float>(ScreenWidth) && Crash(nx, feetY + step.dy) != 0;
        if (!blocked) {
            sx = nx;
            sy += step.dy;
        } else {
            FindShortestPath();
        }
        hasChangedAnimation = 0;
    }
    if (Within(sx, feetY, tx, ty, 5)) {
        RunningReachedGoal();
    } else if (hasChangedAnimation == 0) {
        SetRunningAnimation(a);
    }
    calculateDrawOrder();
    hasChangedAnimation = 1;
    // A cat still chasing does not look for another rodent; one on its way home may be drawn off
    // again.
    if (runningBackToBarn != 0) CheckForRodent();
    return 0;
}

// Plans a way round the object the next step would hit. From the anchor nearest the feet it
// follows the ring both ways, each time collecting anchors until one has a clear line towards the
// goal. The way with fewer anchors wins, whatever its length in pixels, and a tie goes to the
// backward one.
int TCat::FindShortestPath() {
    TDizeMap* map = Map();
    if (!map) return 0;
    const float feetY = sy + static_cast<float>(collisionModifyY);
    const float a = catgeo::Heading(ty - feetY, tx - sx);
    const Step step = StepAlong(CAT_RUN_SPEED, a);
    const TMapObjectRef obstacle =
        map->GetObjectAtScreenPos(TruncateToInt32(sx + step.dx), TruncateToInt32(feetY + step.dy),
                                  -1, TMapObject::objTypePeacock, TMapObject::objTypeFeather);
    const AnchorLink start =
        obstacle ? obstacle->GetNearestAnchor(TruncateToInt32(sx), TruncateToInt32(feetY))
                 : nullptr;
    // Nothing to go round: it stays and tries again next tick.
    if (!start) return 0;
    auto pass = [&](bool forwards, WalkPath& out) {
        AnchorLink link = start;
        while (link && link->Value()) {
            out.push_back(link);
            if (CanProceedToGoal(*link->Value(), *obstacle) == 1) return true;
            if (forwards) {
                link = link->NextLink();
                if (!link) link = obstacle->AnchorPoints->FirstLink();
            } else {
                link = link->PrevLink();
                if (!link) link = obstacle->AnchorPoints->LastLink();
            }
            // Back at the start means the whole ring was tried without a clear anchor, and this
            // ends the loop.
            if (link == start) break;
        }
        return false;
    };
    auto forward = std::make_shared<WalkPath>();
    auto backward = std::make_shared<WalkPath>();
    const bool viaForward = pass(true, *forward);
    const bool viaBackward = pass(false, *backward);
    if (!viaForward || !viaBackward) return 0;
    auto path = forward->size() < backward->size() ? forward : backward;
    // The first anchor is the nearest one, so it is skipped when others follow. With 3 anchors
    // forward and 5 backward the forward way is kept and 2 remain; a lone anchor stays, as it is
    // the whole way.
    if (path->size() > 1) path->erase(path->begin());
    walkPath = path;
    walkPathNext = 0;
    walkPathObj = obstacle;
    return 0;
}

// Tells whether the goal can be headed for directly from an anchor, whose coordinates are offsets
// from the obstacle's place. It probes along the line until the point leaves the obstacle's tiles
// or the screen, which counts as clear, or hits something, which does not. The anchor itself is
// not probed, and what stands beyond this obstacle is left to a later detour.
int TCat::CanProceedToGoal(const TVector& anchor, const TMapObject& obstacle) {
    const auto farm = TPlayShell::Farm();
    TDizeMap* map = farm ? farm->map.get() : nullptr;
    if (!map) return 0;
    double px = anchor.x;
    double py = anchor.y;
    const double b = catgeo::Heading(ty - static_cast<float>(obstacle.sy + py),
                                     tx - static_cast<float>(obstacle.sx + px));
    // Two pixels whatever the tick's Delta: scaled, a Delta of 0 would never leave.
    const double stepX = CAT_RUN_SPEED * catgeo::Cos(b);
    const double stepY = CAT_RUN_SPEED * catgeo::Sin(b);
    while (true) {
        px += stepX;
        py += stepY;
        const double qx = obstacle.sx + px;
        const double qy = obstacle.sy + py;
        const int c = farm->ScreenToMapX(TruncateToInt32(qx));
        const int r = farm->ScreenToMapY(TruncateToInt32(qy));
        // This test must come before the collision test, or a neighbouring object would count
        // against the anchor.
        if (!obstacle.CoversTile(c, r)) return 1;
        if (qx < 0 || qx >= ScreenWidth || qy < 0 || qy >= ScreenHeight) return 1;
        if (map->IsCrash(static_cast<float>(qx), static_cast<float>(qy)) == 1) return 0;
    }
}

// One tick along the detour, without collision tests. The anchor's screen place is worked out
// afresh from the obstacle each time, so the detour follows an obstacle that has moved. After the
// last anchor the detour is dropped and LogicRunning heads straight for the goal again.
int TCat::WalkTheLine() {
    const float feetY = sy + static_cast<float>(collisionModifyY);
    TDizeMap* map = Map();
    const TMapObjectRef obj = walkPathObj.lock();
    AnchorLink link;
    if (walkPath && walkPathNext >= 0 && static_cast<size_t>(walkPathNext) < walkPath->size()) {
        link = (*walkPath)[static_cast<size_t>(walkPathNext)].lock();
    }
    // An obstacle taken off the map, or an entry that leads to no anchor, ends it.
    if (!obj || !map || !map->InStore(obj) || !link || !link->IsMember() || !link->Value()) {
        DropDetour();
        return 0;
    }
    const TVector& v = *link->Value();
    const float ax = static_cast<float>(obj->sx + v.x);
    const float ay = static_cast<float>(obj->sy + v.y);
    const Step step = StepAlong(CAT_RUN_SPEED, catgeo::Heading(ay - feetY, ax - sx));
    sx += step.dx;
    sy += step.dy;
    if (Within(sx, feetY, ax, ay, 2)) {
        ++walkPathNext;
        if (static_cast<size_t>(walkPathNext) >= walkPath->size()) DropDetour();
    }
    return 0;
}

// Arrival is accepted a few pixels early, so the cat is set exactly on the goal. The goal is at
// the feet: ty = 300 with the usual 16 gives sy = 284.
int TCat::WalkingReachedGoal() {
    sx = tx;
    sy = ty - static_cast<float>(collisionModifyY);
    previousAngle = 0;
    SetStateIdle();
    hasChangedAnimation = 0;
    return 0;
}

// Decides what follows a run. A rodent not chased by Miravel is followed to its next goal. If it
// is chased, or is gone while the cat is on screen, the cat gives up and runs home. If it is gone
// and the cat is off screen, the cat waits there for 5000 ms. A cat that was already running home
// sits down.
int TCat::RunningReachedGoal() {
    sx = tx;
    sy = ty - static_cast<float>(collisionModifyY);
    previousAngle = 0;
    const auto rodent = Quarry();
    const bool onScreen = sx > 0 && sx < static_cast<float>(ScreenWidth);
    if (rodent && rodent->chasedByMiravel == 0) {
        SetStateRunning(TruncateToInt32(rodent->tx), TruncateToInt32(rodent->ty), 0);
    } else if (rodent || (onScreen && runningBackToBarn == 0)) {
        rodentTarget.reset();
        float x = 0, y = 0;
        GetRandomPosition(x, y);
        SetStateRunning(TruncateToInt32(x), TruncateToInt32(y), 1);
        catTimer.reset();
    } else if (runningBackToBarn == 0) {
        catTimer = TAnimation::Create(CAT_WAIT_OUTSIDE_SCREEN_TIME, 0, 0, 0, 0);
        catTimer->Start();
        catState = catStateWaitOutsideScreen;
    } else {
        SetStateIdle();
    }
    hasChangedAnimation = 0;
    return 0;
}

int TCat::LogicWaitOutsideScreen() {
    if (catTimer) catTimer->Manage();
    // A missing timer counts as one that has run out, so the cat cannot be stuck off screen.
    if (!catTimer || catTimer->Finished != 0) {
        GetRandomPosition(tx, ty);
        SetStateRunning(TruncateToInt32(tx), TruncateToInt32(ty), 1);
        catTimer.reset();
    }
    return 0;
}

int TCat::calculateDrawOrder() {
    TDizeMap* map = Map();
    drawAfterObject.reset();
    if (!map) return 0;
    const float t = sy + static_cast<float>(ymod);
    const float w = TFarmplay::kTileWidth, h = TFarmplay::kTileHeight;
    const float probes[6][2] = {{sx + w, t + h}, {sx + w, t + 2 * h}, {sx, t + h},
                                {sx, t + 2 * h}, {sx + w, t},         {sx, t}};
    // The first soil found decides, so the order matters: the right column one and two tiles down,
    // then the left column likewise, then the cat's own level.
    for (const auto& p : probes) {
        const TMapObjectRef obj =
            map->GetObjectAtScreenPos(TruncateToInt32(p[0]), TruncateToInt32(p[1]), -1, -1, -1);
        if (obj && obj->objType == TMapObject::objTypeSoil) {
            drawAfterObject = obj;
            return 0;
        }
    }
    const TMapObjectRef barn = map->GetFirstBarnForCat();
    if (!barn || !map->mapDrawOrder) return 0;
    const auto& order = *map->mapDrawOrder;
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i] == barn) {
            // Coming after the barn's predecessor puts the cat behind the barn: in the order soil,
            // tree, barn it follows the tree. A barn that is first has no predecessor and is used
            // itself.
            drawAfterObject = i > 0 ? order[i - 1] : barn;
            break;
        }
    }
    return 0;
}

// Brings the cat into line with a changed map, according to its state. A sitting cat is put back
// on its barn corner, a walk is cut short if the barn has moved, and a run gets a new goal where
// the old one no longer holds.
int TCat::UpdatedMapLocations() {
    const auto farm = TPlayShell::Farm();
    TDizeMap* map = farm ? farm->map.get() : nullptr;
    if (!map) return 0;
    const auto barnHere = [&] {
        return map->GetObjectAtMapPosition(currentBarnMX, currentBarnMY, -1);
    };
    const auto sameOrigin = [&](const TMapObjectRef& obj) {
        return TruncateToInt32(obj->mx) == currentBarnMX &&
               TruncateToInt32(obj->my) == currentBarnMY;
    };
    // A barn found at the old origin that now starts elsewhere lends its origin.
    const auto followMovedBarn = [&] {
        const TMapObjectRef obj = barnHere();
        if (IsBarn(obj) && !sameOrigin(obj)) {
            currentBarnMX = TruncateToInt32(obj->mx);
            currentBarnMY = TruncateToInt32(obj->my);
        }
    };
    const auto barnUnchanged = [&] {
        const TMapObjectRef obj = barnHere();
        return IsBarn(obj) && sameOrigin(obj);
    };

    if (catState == catStateIdle || catState == catStateWantsMilk) {
        followMovedBarn();
        if (const TMapObjectRef barn = map->GetFirstBarnForCat()) {
            float x = 0, y = 0;
            GetCornerPosition(x, y, *barn, currentBarnCorner);
            sx = x;
            sy = y - static_cast<float>(collisionModifyY);
        }
        if (catState == catStateWantsMilk) {
            // The waiting cat on the map stands in for this one, so its screen and grid places
            // have to move along with it.
            if (const auto waiting = map->GetCatObject()) {
                waiting->sx = sx;
                waiting->sy = sy;
                waiting->mx = static_cast<float>(farm->ScreenToMapX(TruncateToInt32(sx)));
                waiting->my = static_cast<float>(farm->ScreenToMapY(TruncateToInt32(sy)));
                waiting->UpdateMovement();
            }
        }
    }
    if (catState == catStateWalking && !barnUnchanged()) {
        WalkingReachedGoal();
        // The state is idle by now, so this second call goes to the branch above, seats the cat at
        // its corner and does not recurse again.
        UpdatedMapLocations();
    }
    if (catState == catStateNoticedRodent || catState == catStateRunning) {
        const auto rodent = Quarry();
        const auto soil = rodent ? rodent->targetSoil.lock() : nullptr;
        // The crop field the rodent is after has moved, so both the goal and the rodent are moved
        // to it.
        if (soil && (soil->sx != tx || soil->sy != ty)) {
            tx = soil->sx;
            ty = soil->sy;
            rodent->sx = soil->sx;
            rodent->sy = soil->sy;
        }
    }
    if (catState == catStateRunning) {
        // A goal on screen that is now built over could not be run to, so it counts as reached and
        // the next move is chosen at once.
        if (tx > 0 && tx < static_cast<float>(ScreenWidth) && ty > 0 &&
            ty < static_cast<float>(ScreenHeight) && map->IsCrash(tx, ty) != 0) {
            RunningReachedGoal();
        }
        if (runningBackToBarn != 0 && !barnUnchanged()) {
            followMovedBarn();
            float x = 0, y = 0;
            GetRandomPosition(x, y);
            SetStateRunning(TruncateToInt32(x), TruncateToInt32(y), 1);
        }
    }
    return 0;
}
