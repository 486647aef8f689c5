// The base of every object on the farm grid: its type, key, tile footprint, screen
// place, depth, pictures and the per-tick and per-frame calls the farm map makes.
#pragma once

#include <memory>

#include "platform/core/string.h"
#include "studio/image_db.h"

class TMapObject;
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
    // The object's current flight (a delivery to it, a crop field's harvest).
    std::shared_ptr<TEffect> effect;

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
    // A carry-bar item landed on the object: a water bucket (103), a broom (104) or a
    // product code (0 for magic powder, big products 101-113).
    virtual int ReceivedObject(int) { return 0; }

    // True when the tile lies in the footprint.
    bool CoversTile(int c, int r) const;
};
