// The farm field: a 35 x 26 grid of 29 x 27-pixel tiles from the screen point (5, 18)
// holding every object on the farm in one store keyed by a four-digit creation number.
// It builds the starting farm, places and steps the objects, keeps the depth order, the
// walk mask and the feather masks, answers what stands where, and draws the farm.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "dize/map_tile_index.h"
#include "dize/objects/map_object.h"
#include "framework/animation.h"
#include "platform/core/map.h"
#include "platform/graphics/pixmap.h"
#include "platform/io/stream.h"

class TSoil;
class TPeacock;
class TCatObject;
class QMQueueItem;

class TDizeMap {
public:
    using ObjectList = std::vector<TMapObjectRef>;
    using ObjectMap = plat::TMap<TMapObjectRef>;

    static constexpr int kMaskWidth = 512;
    static constexpr int kMaskHeight = 384;
    // A cleared walk-mask pixel (transparent white) and a blocked one (opaque black).
    static constexpr std::uint32_t kMaskClear = 0x00FFFFFFu;
    static constexpr std::uint32_t kMaskBlocked = 0xFF000000u;
    // Keys have four digits: the creation counter's working range ends here.
    static constexpr int kKeyLimit = 10000;

    virtual ~TDizeMap() = default;

    // None until the first Init or Load.
    std::shared_ptr<ObjectMap> mapObjects;
    // None until the first layout.
    std::shared_ptr<ObjectList> mapDrawOrder;
    std::shared_ptr<ObjectList> soilAndGroundList;
    int mapCount = 0;
    int mapCountUnique = 0;
    String currentObjKey;
    plat::PixmapPtr collisionMask;
    std::shared_ptr<TAnimation> landOnMakerSoundCounter;
    std::shared_ptr<std::vector<std::shared_ptr<TPeacock>>> peacocks;

    // The map's section of the game file.
    virtual int Save(const plat::Ref<plat::Stream>& stream);
    virtual int Load(const plat::Ref<plat::Stream>& stream);
    virtual int LoadObject(const plat::Ref<plat::Stream>& stream, int type, const String& key);
    // The starting farm into an empty map, then the layout.
    virtual int Init();
    // A new object by type code, or none for a code without a factory.
    virtual TMapObjectRef AddObject(int type, float mx, float my, int dig);
    virtual TMapObjectRef AddSoil(float mx, float my, int dig);
    virtual TMapObjectRef AddBarn(float mx, float my);
    virtual TMapObjectRef AddWell(float mx, float my);
    virtual TMapObjectRef AddCrates(float mx, float my);
    virtual TMapObjectRef AddBroom(float mx, float my);
    virtual TMapObjectRef AddMagicPowder(float mx, float my);
    virtual TMapObjectRef AddIceCreamMaker(float mx, float my);
    virtual TMapObjectRef AddSweaterMaker(float mx, float my);
    virtual TMapObjectRef AddCaldron(float mx, float my);
    virtual TMapObjectRef AddPieMaker(float mx, float my);
    virtual TMapObjectRef AddCow(float mx, float my);
    virtual TMapObjectRef AddChicken(float mx, float my);
    virtual TMapObjectRef AddSheep(float mx, float my);
    virtual TMapObjectRef AddPeacock(float mx, float my);
    virtual TMapObjectRef AddMagicCloud(float mx, float my);
    virtual TMapObjectRef AddCat(float mx, float my);
    virtual TMapObjectRef AddFeather(float mx, float my);
    // The middle of a footprint, and the y that stands the picture on its bottom edge.
    virtual float GetScreenPositionX(float mx, const TMapObjectRef& obj);
    virtual float GetScreenPositionY(float my, const TMapObjectRef& obj);
    virtual int Logic();
    virtual int LogicMove();
    virtual int Draw();
    virtual int CheckAndMarkObjectCrash(const TMapObjectRef& obj);
    virtual int DoesObjectsCrash(const TMapObjectRef& a, const TMapObjectRef& b);
    virtual TMapObjectRef GetObjectAtScreenPos(int x, int y, int wanted, int skip1, int skip2);
    virtual TMapObjectRef GetObjectAtMapPosition(int c, int r, int wanted);
    virtual std::vector<std::shared_ptr<TSoil>> GetSoilObjectsForRodent();
    virtual int GetObjectCount(int type);
    virtual std::shared_ptr<ObjectMap> GetObjectList(int type);
    virtual TMapObjectRef GetFirstBarnForCat();
    virtual std::shared_ptr<TCatObject> GetCatObject();
    virtual int UpdateMapLayout(int redrawMasks);
    virtual int RedrawFeatherMasks();
    virtual int DrawCollisionMask(int x, int y, const TMapObjectRef& obj);
    static int CompareMapObjectDrawOrder(const TMapObject& a, const TMapObject& b);
    virtual int IsCrash(float x, float y);
    virtual int AddShovel(int x, int y);
    virtual int SowPlant(int x, int y, int plant);
    virtual int RemoveObject(const TMapObjectRef& obj);
    virtual int RemoveAssiciatedItems(const TMapObjectRef& obj);
    virtual int DisableAllClouds();
    virtual TMapObjectRef TileContainsMagicCloud(float c, float r);
    virtual int TileHasTwoClouds(float c, float r);
    virtual int RemoveQueueReferences(const std::shared_ptr<QMQueueItem>& item);
    virtual TMapObjectRef GetObjectToDelete(float x, float y);
    virtual int DeleteObjectAtScreenPosition(float x, float y);
    virtual int GetObjectPrice(int type);
    // The planted fields in key order.
    virtual std::vector<std::shared_ptr<TSoil>> GetSoilsNotEmptyList(float& count);

    // Keys and store: the key the next object gets, and a snapshot of the store in key
    // order without the objects that have left it since.
    String NextKey() const;
    ObjectList StoreSnapshot() const;
    bool InStore(const TMapObjectRef& obj) const;
    // Steps every object of the store as the pass began, skipping one that has left
    // during the pass; a new one waits for the next pass.
    template <typename Step>
    void StepStillInStore(Step step) {
        const auto store = mapObjects;
        const std::uint64_t revision = store ? store->Revision() : 0;
        for (const auto& obj : StoreSnapshot()) {
            // While the store is as it was, every object of the snapshot is still in.
            const bool unchanged = mapObjects == store && store->Revision() == revision;
            if (unchanged || InStore(obj)) step(*obj);
        }
    }
    // The factories' last common step: the key from the counter and into the store.
    TMapObjectRef Insert(const TMapObjectRef& obj);

private:
    // What stands on each tile, for the queries above; made again when the store or a
    // footprint in it changes.
    TMapTileIndex tileIndex_;

    // Renumbers the store "0000".. in key order once the counter would outgrow four
    // digits; the play controller forgets objects no longer in the store.
    void RenumberKeys();
};
using TDizeMapRef = std::shared_ptr<TDizeMap>;
