// Her walk to the first target: straight while the walk mask lets her, and round the
// obstacle in her way along its ring of anchor points when it does not.
#include <cmath>
#include <cstdlib>

#include "dize/dize_map.h"
#include "dize/farmplay.h"
#include "dize/objects/map_object.h"
#include "dize/play_shell.h"
#include "dize/player.h"
#include "framework/globals.h"
#include "framework/logic_clock.h"
#include "platform/system/clock.h"
#include "platform/system/system_services.h"

namespace {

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

TDizeMap* Map() {
    const auto farm = TPlayShell::Farm();
    return farm ? farm->map.get() : nullptr;
}

int Crash(float x, float y) {
    TDizeMap* map = Map();
    return map ? map->IsCrash(x, y) : 0;
}

String Decimal(long long v) {
    return plat::FromUtf8(std::to_string(v));
}

}  // namespace

void TPlayer::GiveUpTarget() {
    readyForNewAction = 1;
    queue->DeleteFirst();
    SetState(playerStateIdle);
    SetAnimation(animIdle2, 0);
}

int TPlayer::LogicRunning() {
    const QMQueueItemRef item = queue->GetFirstItem();
    const float speed = GetPlayerMoveSpeed();
    if (!item) {
        SetState(playerStateIdle);
        readyForNewAction = 1;
        plat::PrintLine(u"En If vi ikke skulle til! LogicRunning()");
        return 0;
    }
    if (Crash(static_cast<float>(item->sx), static_cast<float>(item->sy))) {
        if (item->objectReference) {
            plat::PrintLine(u"Not available: " + Decimal(item->objectReference->objType) + u": " +
                            Decimal(item->sx) + u", " + Decimal(item->sy) + u"; " +
                            Decimal(plat::MilliSecs()));
        }
        readyForNewAction = 1;
        queue->DeleteFirst();
        SetState(playerStateIdle);
        return 0;
    }
    float angle = 0;
    const float feetY = sy + collisionModifyY;
    if (!walkPath) {
        angle = Heading(static_cast<float>(item->sy) - feetY, static_cast<float>(item->sx) - sx);
        const float dx = speed * Delta * Cos(angle);
        const float dy = speed * Delta * Sin(angle);
        if (Crash(sx + dx, feetY + dy) == 0) {
            sx += dx;
            sy += dy;
        } else {
            FindShortestPath(item);
            // She gave the target up: nothing is left to walk to this tick.
            if (playerState != playerStateRunning) return 0;
        }
        hasChangedAnimation = 0;
    } else {
        WalkTheLine();
    }
    if (std::abs(static_cast<int>(sx) - item->sx) < 4 &&
        std::abs(static_cast<int>(feetY) - item->sy) < 4) {
        ReachedGoal();
    } else if (hasChangedAnimation == 0) {
        SetRunningAnimation(angle);
    }
    hasChangedAnimation = 1;
    return 0;
}

int TPlayer::WalkTheLine() {
    const float speed = GetPlayerMoveSpeed();
    const float feetY = sy + collisionModifyY;
    AnchorLink link;
    if (walkPath && walkPathNext >= 0 && static_cast<size_t>(walkPathNext) < walkPath->size()) {
        link = (*walkPath)[static_cast<size_t>(walkPathNext)];
    }
    if (!link || !link->Value() || !walkPathObj) {
        plat::PrintLine(u"Walkpath wrong, shouldn't happen");
        walkPathNext = -1;
        walkPath.reset();
        walkPathObj.reset();
        return 0;
    }
    const TVector& v = *link->Value();
    const float ax = walkPathObj->sx + static_cast<float>(v.x);
    const float ay = walkPathObj->sy + static_cast<float>(v.y);
    const float angle = Heading(ay - feetY, ax - sx);
    sx += speed * Delta * Cos(angle);
    sy += speed * Delta * Sin(angle);
    if (std::abs(static_cast<int>(sx) - static_cast<int>(ax)) < 3 &&
        std::abs(static_cast<int>(feetY) - static_cast<int>(ay)) < 3) {
        ++walkPathNext;
        if (static_cast<size_t>(walkPathNext) >= walkPath->size()) {
            walkPathNext = -1;
            walkPath.reset();
            walkPathObj.reset();
        }
    }
    return 0;
}

int TPlayer::FindShortestPath(const QMQueueItemRef& item) {
    TDizeMap* map = Map();
    if (!item || !map) return 0;
    const float speed = GetPlayerMoveSpeed();
    const float feetY = sy + collisionModifyY;
    const float angle =
        Heading(static_cast<float>(item->sy) - feetY, static_cast<float>(item->sx) - sx);
    const int bx = static_cast<int>(sx + speed * Delta * Cos(angle));
    const int by = static_cast<int>(feetY + speed * Delta * Sin(angle));
    // Refused where her last detour for this target began: the anchor's free line is not
    // the line she walks, and the same detour would bring her back here for good. She is
    // set down at the walk point as when no anchor has a free line.
    if (detourItem_.lock() == item && std::abs(sx - detourX_) < 3 &&
        std::abs(feetY - detourY_) < 3) {
        detourItem_.reset();
        walkPath.reset();
        WalkDoneContinueToNextTask();
        return 0;
    }
    detourItem_ = item;
    detourX_ = sx;
    detourY_ = feetY;
    const TMapObjectRef obstacle = map->GetObjectAtScreenPos(bx, by, -1, TMapObject::objTypePeacock,
                                                             TMapObject::objTypeFeather);
    const AnchorLink start =
        obstacle ? obstacle->GetNearestAnchor(static_cast<int>(sx), static_cast<int>(feetY))
                 : nullptr;
    if (!start) {
        // Nothing to walk round (no object there, or one without anchors): rather than
        // stand at the refused step for good, she drops the target and idles.
        GiveUpTarget();
        return 0;
    }
    auto pass = [&](bool forwards, WalkPath& out) {
        bool found = false;
        AnchorLink link = start;
        while (true) {
            if (CanProceedToGoal(*link->Value(), item, obstacle) == 1) found = true;
            out.push_back(link);
            if (forwards) {
                link = link->NextLink();
                if (!link) link = obstacle->AnchorPoints->FirstLink();
            } else {
                link = link->PrevLink();
                if (!link) link = obstacle->AnchorPoints->LastLink();
            }
            if (found || !link || link == start || !link->Value()) break;
        }
        return found;
    };
    auto forward = std::make_shared<WalkPath>();
    if (!pass(true, *forward)) {
        walkPath.reset();
        WalkDoneContinueToNextTask();
        return 0;
    }
    auto backward = std::make_shared<WalkPath>();
    if (!pass(false, *backward)) {
        walkPath.reset();
        WalkDoneContinueToNextTask();
        return 0;
    }
    walkPath = forward->size() < backward->size() ? forward : backward;
    if (walkPath->size() > 1) walkPath->erase(walkPath->begin());
    walkPathNext = 0;
    walkPathObj = obstacle;
    return 0;
}

int TPlayer::CanProceedToGoal(const TVector& anchor, const QMQueueItemRef& item,
                              const TMapObjectRef& obstacle) {
    TDizeMap* map = Map();
    if (!item || !obstacle || !map) return 0;
    const float speed = GetPlayerMoveSpeed();
    float px = static_cast<float>(anchor.x);
    float py = static_cast<float>(anchor.y);
    const float angle = Heading(static_cast<float>(item->sy) - (obstacle->sy + py),
                                static_cast<float>(item->sx) - (obstacle->sx + px));
    const float stepX = (speed / 4) * Delta * Cos(angle);
    const float stepY = (speed / 4) * Delta * Sin(angle);
    // A step of nothing never leaves the tiles.
    if (stepX == 0 && stepY == 0) return 0;
    // The way is clear once the probe has crossed the obstacle's tiles and left them. An anchor
    // may lie just outside the tiles: its probe counts only after it has entered them, or it
    // would call a way clear that runs straight through the obstacle.
    bool entered = false;
    while (true) {
        px += stepX;
        py += stepY;
        const float x = obstacle->sx + px;
        const float y = obstacle->sy + py;
        const int c = (static_cast<int>(x) - TFarmplay::kFieldLeft) / TFarmplay::kTileWidth;
        const int r = (static_cast<int>(y) - TFarmplay::kFieldTop) / TFarmplay::kTileHeight;
        if (obstacle->CoversTile(c, r)) {
            entered = true;
        } else if (entered) {
            return 1;
        }
        if (x < 0 || x >= ScreenWidth || y < 0 || y >= ScreenHeight) return 1;
        if (map->IsCrash(x, y) == 1) return 0;
    }
}
