#include "dize/item.h"

#include <cmath>

#include "dize/container.h"
#include "dize/dize_map.h"
#include "dize/farmplay.h"
#include "dize/objects/map_object.h"
#include "dize/objects/object_keys.h"
#include "dize/play_shell.h"
#include "framework/channels.h"
#include "framework/game.h"
#include "framework/sound_bank.h"
#include "platform/core/string_util.h"
#include "platform/system/system_services.h"
#include "studio/save_records.h"

namespace {

void PlaySound(const char16_t* name) {
    if (!sounds || !Game || !Game->Channels) return;
    Game->Channels->PlayGameSound(sounds->Find(name), nullptr, 1.0f, 0.0f);
}

bool ValidProduct(int code) {
    return (code >= 0 && code <= TItem::contents2IceCream) ||
           (code > 100 && code <= 100 + TItem::contents2IceCream);
}

}  // namespace

bool TItem::EffectFinished() const {
    // A flight that never started (no picture to fly) is over at once: waiting for it
    // would block the slot for good.
    return !effect || effect->done == 1;
}

int TItem::Clear(int compact) {
    sx = 0;
    sy = 0;
    goalx = 0;
    goaly = 0;
    itemState = itemStateNone;
    contents = contentsNone;
    contents2 = contents2Empty;
    isFlyingTowardsObject = 0;
    contentsImage.reset();
    contents2Image.reset();
    goalObj.reset();
    sourceObj.reset();
    if (compact != 0) {
        if (const auto bar = container.lock()) {
            bar->UpdateContentsPosition();
            bar->UpdateContentsPosition();
        }
    }
    return 0;
}

int TItem::Init() {
    contentsImage.reset();
    contents2Image.reset();
    isFlyingTowardsObject = 0;
    return 0;
}

int TItem::AbortFlying() {
    sx = TContainer::SlotX(selfIndex);
    sy = static_cast<float>(TContainer::starty);
    itemState = itemStateInContainer;
    isFlyingTowardsObject = 0;
    return 0;
}

int TItem::ItemReachedContainer() {
    sx = TContainer::SlotX(selfIndex);
    sy = static_cast<float>(TContainer::starty);
    itemState = itemStateInContainer;
    if (const auto bar = container.lock()) contents2Image = bar->GetContents2Image(contents2);
    PlaySound(u"itemland");
    return 0;
}

int TItem::Logic() {
    if (itemState == itemStateWaitForIncomingObject) {
        if (EffectFinished()) ItemReachedContainer();
        return 0;
    }
    if (itemState != itemStateFlying) return 0;

    const bool barnFading = effect && effect->effecttype == TEffectHandler::effectTypeFlyToBarn &&
                            effect->particleEffect && effect->particleEffect->dying();
    if (EffectFinished() || barnFading) {
        sx = static_cast<float>(goalx);
        sy = static_cast<float>(goaly);
    }
    if (sx != static_cast<float>(goalx) || sy != static_cast<float>(goaly)) return 0;

    if (!goalObj) {
        itemState = itemStateInContainer;
        if (const auto farm = TPlayShell::Farm(); farm && farm->player) {
            int& crates = farm->player->numCratesToGet;
            crates = crates > 1 ? crates - 1 : -1;
        }
        // The thing may have moved to another slot on the way.
        sx = TContainer::SlotX(selfIndex);
        if (contents == contentsBox && contents2 == contents2Empty) {
            PlaySound(u"cratesland");
        } else if (contents == contentsWater && contents2 == contents2Empty) {
            PlaySound(u"bucket");
        } else {
            PlaySound(u"itemland");
        }
        return 0;
    }
    return LandOnGoal();
}

int TItem::LandOnGoal() {
    if (!goalObj) return 0;
    // A thing whose goal has left the farm on the way (sold, taken off, a waiting cat
    // fed by a spell) is used up without effect, as one that finds its goal changed is.
    if (const auto farm = TPlayShell::Farm(); farm && farm->map && !farm->map->InStore(goalObj)) {
        Clear(1);
        return 0;
    }
    // Keep the goal alive through its own reaction, which may take it off the farm.
    const TMapObjectRef goal = goalObj;
    goal->ReceivedObject(contents == contentsWater || contents == contentsBroom ? contents
                                                                                : contents2);
    itemState = itemStateWaitInMap;
    if (isFlyingTowardsObject != 0) Clear(1);
    return 0;
}

// The effect handler stands still while objects are moved, so nothing lands now: a thing
// whose flight has just ended is handed over by Logic on the first tick of play.
int TItem::LogicMove() {
    return 0;
}

int TItem::Draw() {
    if (itemState == itemStateFlying) return 0;
    if (contents2Image && itemState != itemStateWaitForIncomingObject) {
        contents2Image->Draw(sx, sy);
    } else if (contentsImage) {
        contentsImage->Draw(sx, sy);
    }
    return 0;
}

int TItem::Save(const plat::Ref<plat::Stream>& stream) {
    if (itemState == itemStateWaitForIncomingObject) ItemReachedContainer();
    if (itemState == itemStateFlying) AbortFlying();
    plat::Stream& out = plat::Deref(stream);
    out.WriteFloat(sx);
    out.WriteFloat(sy);
    out.WriteInt(goalx);
    out.WriteInt(goaly);
    out.WriteInt(itemState);
    out.WriteInt(contents);
    out.WriteInt(contents2);
    objectkeys::WriteLink(out, goalObj);
    objectkeys::WriteLink(out, sourceObj);
    return 0;
}

int TItem::Load(const plat::Ref<plat::Stream>& stream) {
    plat::Stream& in = plat::Deref(stream);
    // Everything is read and checked before anything is taken over.
    // Its place and its goal's lie on and around the screen.
    const float rsx = ReadPlace(in);
    const float rsy = ReadPlace(in);
    const int farthest = int(kFarthestPlace);
    const int rgoalx = ReadIntInRange(in, -farthest, farthest);
    const int rgoaly = ReadIntInRange(in, -farthest, farthest);
    const int rstate = in.ReadInt();
    const int rcontents = in.ReadInt();
    const int rcontents2 = in.ReadInt();
    if (rstate != itemStateNone && rstate != itemStateInContainer && rstate != itemStateWaitInMap) {
        throw DamagedRecordError();
    }
    if (rcontents < contentsNone || rcontents > contentsMagicPowder) throw DamagedRecordError();
    if (!ValidProduct(rcontents2)) throw DamagedRecordError();
    String goalKey;
    String sourceKey;
    const bool hasGoal = objectkeys::ReadLink(in, goalKey);
    const bool hasSource = objectkeys::ReadLink(in, sourceKey);

    sx = rsx;
    sy = rsy;
    goalx = rgoalx;
    goaly = rgoaly;
    itemState = rstate;
    contents = rcontents;
    contents2 = rcontents2;
    if (hasGoal) {
        goalObj = objectkeys::Find(goalKey);
        if (!goalObj)
            plat::PrintLine(u"ERROR LOADING GOAL ITEM.OBJECT: " + plat::IntToString(contents2));
    }
    if (hasSource) {
        sourceObj = objectkeys::Find(sourceKey);
        if (!sourceObj) {
            plat::PrintLine(u"ERROR LOADING SOURCE ITEM.OBJECT: " + plat::IntToString(contents2));
        }
    }
    isFlyingTowardsObject = 0;
    const auto bar = container.lock();
    contentsImage = bar ? bar->GetContentsImage(contents) : nullptr;
    contents2Image = bar ? bar->GetContents2Image(contents2) : nullptr;
    return 0;
}
