// The base of every object on the farm grid: its type, key, tile footprint, screen
// place, depth, pictures and the per-tick and per-frame calls the farm map makes.
#pragma once

#include <memory>
#include <vector>

#include "framework/vectors.h"
#include "platform/core/list.h"
#include "platform/core/string.h"
#include "studio/image_db.h"

class TMapObject;
class QMQueueItem;
class TEffect;
using TMapObjectRef = std::shared_ptr<TMapObject>;

class TMapObject : public std::enable_shared_from_this<TMapObject> {
public:
    // Object type codes (11 is not assigned).
    static constexpr int objTypeBarn = 1;
    static constexpr int objTypePeacock = 2;
    static constexpr int objTypeCow = 3;
    static constexpr int objTypeSheep = 4;
    static constexpr int objTypeChicken = 5;
    static constexpr int objTypeSweaterMaker = 6;
    static constexpr int objTypeIceCreamMaker = 7;
    static constexpr int objTypePieMaker = 8;
    static constexpr int objTypeWell = 9;
    static constexpr int objTypeCrates = 10;
    static constexpr int objTypeBroom = 12;
    static constexpr int objTypeSoil = 13;
    static constexpr int objTypeCaldron = 14;
    static constexpr int objTypeMagicCloud = 15;
    static constexpr int objTypeCatObject = 16;
    static constexpr int objTypeMagicPowder = 17;
    static constexpr int objTypeFeather = 18;

    virtual ~TMapObject() = default;

    int objType = 0;
    String key;
    // The screen point the picture is drawn centred on.
    float sx = 0;
    float sy = 0;
    // The top-left tile of the footprint (whole numbers).
    float mx = 0;
    float my = 0;
    int tileWidth = 1;
    int tileHeight = 1;
    // The depth line: larger is lower on the screen and drawn later.
    float ppy = 0;
    int drawIndex = 0;
    int objState = 0;
    QMImageRef image;
    QMImageRef imageMask;
    int imgHeight = 0;
    // Offset of the mask picture's centre from (sx, sy), in screen pixels.
    float maskx = 0;
    float masky = 0;
    int markAsCrashObject = 0;
    // Where the heroine stands to work on the object.
    float harvestX = 0;
    float harvestY = 0;
    int finishedSupply = 0;
    // 1 while the pointer is over the object's product sign.
    int mouseAboveFinishedSupply = 0;
    // The object's current flight, or none.
    std::shared_ptr<TEffect> effect;
    // The heroine's queued targets aimed at the object.
    std::vector<std::weak_ptr<QMQueueItem>> activeQueueItems;
    // The ring of points the heroine walks round the object on, as offsets from
    // (sx, sy).
    plat::TList<TVector> AnchorPoints;

    // One tick: the object's own states and its hover test.
    virtual int Logic();
    // The tick while objects are moved or removed: only the hover test and what must
    // keep running then.
    virtual int LogicMove();
    virtual int LogicSpecialMove() { return 0; }
    virtual int Draw();
    // The ground layer drawn under everything else; empty for most objects.
    virtual int DrawSpecial() { return 0; }
    // Harvest point and depth line follow the screen position.
    virtual int UpdateMovement();
    virtual int UpdateHarvestPosition() { return 0; }
    // Makes the object the play controller's highlighted object while the pointer's
    // tile lies in its footprint.
    virtual int IsMouseAboveThisObject();
    // A crop field sows that plant; nothing elsewhere.
    virtual int AddSpecial(int) { return 0; }

    // The heroine's side of the object: which action she performs here (0 nothing),
    // the object's part of it, and the queue item's walk point and mark.
    virtual int GetAppropriatePlayerAction(int) { return 0; }
    virtual int StartAction(int) { return 0; }
    virtual int SetSupplyMarkerPosition(const std::shared_ptr<QMQueueItem>&) { return 0; }
    virtual int PerformSpecialOperationOnQueueItem(const std::shared_ptr<QMQueueItem>&) {
        return 0;
    }
    virtual int AddNewQueueReference(const std::shared_ptr<QMQueueItem>& item);
    virtual int RemoveQueueReference(const std::shared_ptr<QMQueueItem>& item);
    // The link of the anchor nearest to (x, y), the first on equal distances; none
    // without anchors.
    virtual plat::Ref<plat::TLink<TVector>> GetNearestAnchor(int x, int y);

    // True when the tile lies in the footprint.
    bool CoversTile(int c, int r) const;
};
