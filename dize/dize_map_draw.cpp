// The farm drawn back to front: the ground layer, the rodents, then every object in
// depth order with the heroine, the cat and the peacocks placed between them, and last
// the object in the hand.
#include <cstdlib>

#include "dize/dize_map.h"
#include "dize/farmplay.h"
#include "dize/objects/objects.h"
#include "dize/play_shell.h"

// One walk over mapDrawOrder, which UpdateMapLayout sorted back to front. Before each object is
// drawn, the cat, the peacocks and the heroine each get the chance to go first if they stand
// further back.
int TDizeMap::Draw() {
    const auto farm = TPlayShell::Farm();
    const TPlayerRef player = farm ? farm->player : nullptr;
    const TCatRef cat = farm ? farm->cat : nullptr;
    const bool moving = farm && farm->IsMovingObjects();
    const TMapObjectRef held =
        farm && farm->movedObject ? farm->movedObject->objectReference : nullptr;
    const int heroDepth = player ? static_cast<int>(player->sy + 40) : 0;
    if (!mapDrawOrder) mapDrawOrder = std::make_shared<ObjectList>();

    if (soilAndGroundList) {
        for (const auto& obj : *soilAndGroundList) obj->DrawSpecial();
    }
    if (farm) farm->DrawRodents();

    // Without a heroine her turn never comes.
    bool heroDrawn = !player;
    bool catDrawn = false;
    const TMapObjectRef catAfter = cat ? cat->drawAfterObject.lock() : nullptr;
    // Phase 0 waits for catAfter, 1 lets the next object in front of the cat move on to 2, and 2
    // draws. Without catAfter the cat goes before the first object whose ppy exceeds sy + 16; with
    // it, she goes before the object following catAfter.
    int catPhase = !catAfter ? 1 : 0;
    const bool havePeacocks = peacocks && !peacocks->empty();
    if (havePeacocks) {
        for (const auto& p : *peacocks) p->hasDrawnThis = 0;
    }

    for (const auto& obj : *mapDrawOrder) {
        if (cat && !catDrawn && cat->sy + 16 < obj->ppy) {
            if (catPhase == 1) catPhase = 2;
            if (obj == catAfter) catPhase = 1;
            if (catPhase == 2) {
                if (!moving) cat->Draw();
                catDrawn = true;
            }
        }
        if (havePeacocks) {
            for (const auto& p : *peacocks) {
                if (p->hasDrawnThis != 0 || p->key == obj->key) continue;
                const bool counts =
                    obj->objType != TMapObject::objTypePeacock || std::abs(obj->sx - p->sx) < 87;
                if (!counts) continue;
                int objectDepth = static_cast<int>(obj->ppy);
                // A larger object depth puts the peacock behind more things: at depth 122 it is
                // normally drawn after an object at 115, but before it while shedding, since 122 <
                // 125.
                if (p->animalState == TPeacock::animalStateShedFeather) objectDepth += 10;
                const int peacockDepth = static_cast<int>(p->sy + 22);
                // The heroine is drawn after this loop, so a peacock in front of her must wait.
                // With peacock 200, heroine 190 and object 230, the depth becomes 190 and 200 <
                // 190 fails; otherwise she would be painted over the peacock.
                if (player && std::abs(player->sx - p->sx) < 116 &&
                    std::abs(peacockDepth - heroDepth) < std::abs(peacockDepth - objectDepth) &&
                    peacockDepth > heroDepth) {
                    objectDepth = heroDepth;
                }
                if (peacockDepth < objectDepth) {
                    p->Draw();
                    p->hasDrawnThis = 1;
                }
            }
        }
        if (!heroDrawn && static_cast<float>(heroDepth) < obj->ppy) {
            if (!moving) player->Draw();
            heroDrawn = true;
        }
        if (obj->objType != TMapObject::objTypePeacock && obj != held) obj->Draw();
    }

    // Peacocks with no deeper object behind them in the list are still undrawn here.
    if (havePeacocks) {
        for (const auto& p : *peacocks) {
            if (p->hasDrawnThis != 0) continue;
            if (!moving && !heroDrawn && static_cast<float>(heroDepth) < p->ppy) {
                player->Draw();
                heroDrawn = true;
            }
            p->Draw();
            p->hasDrawnThis = 1;
        }
    }
    if (cat && !catDrawn) cat->Draw();
    if (!heroDrawn) player->Draw();
    if (!moving && player && player->queue) player->queue->Draw();
    if (held) held->Draw();
    return 0;
}
