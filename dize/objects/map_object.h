// The base of every object on the farm grid: its type, key, tile footprint, screen
// place, depth, pictures, waiting products, detour anchors and the heroine's targets
// that aim at it, and the calls through which the farm map, the play controller, the
// heroine, her queue and the carry bar drive it.
#pragma once

#include <bit>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "framework/animation.h"
#include "framework/vectors.h"
#include "platform/core/list.h"
#include "platform/core/string.h"
#include "platform/io/stream.h"
#include "studio/image_db.h"

class TMapObject;
class TEffect;
class QMQueueItem;
using TMapObjectRef = std::shared_ptr<TMapObject>;

// One number of an object's footprint on the grid (its top-left tile or its size in
// tiles). It reads as the plain number; a change of its value moves on the counter of
// the map the object stands on, whose tile index then looks again before it answers.
template <typename T>
class TFootprintNumber {
public:
    explicit TFootprintNumber(T value) : value_(value) {}
    // A copy is a plain number that reports to no map.
    TFootprintNumber(const TFootprintNumber& other) : value_(other.value_) {}
    TFootprintNumber& operator=(const TFootprintNumber& other) { return *this = other.value_; }
    TFootprintNumber& operator=(T value) {
        // Bit for bit: -0 and NaN are changes too, the number is kept exactly as given.
        if (std::bit_cast<Bits>(value) != std::bit_cast<Bits>(value_) && counter_) ++*counter_;
        value_ = value;
        return *this;
    }
    operator T() const { return value_; }
    TFootprintNumber& operator+=(T d) { return *this = static_cast<T>(value_ + d); }
    TFootprintNumber& operator-=(T d) { return *this = static_cast<T>(value_ - d); }
    TFootprintNumber& operator++() { return *this += 1; }
    TFootprintNumber& operator--() { return *this -= 1; }
    T operator++(int) {
        const T old = value_;
        *this += 1;
        return old;
    }
    T operator--(int) {
        const T old = value_;
        *this -= 1;
        return old;
    }
    void ReportTo(const std::shared_ptr<std::uint64_t>& counter) {
        if (counter_ != counter) counter_ = counter;
    }

private:
    using Bits = std::conditional_t<sizeof(T) == 8, std::uint64_t, std::uint32_t>;
    static_assert(sizeof(T) == sizeof(Bits));
    T value_;
    std::shared_ptr<std::uint64_t> counter_;
};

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

    // The sign flash: brighter, back, plain.
    static constexpr int kPlankFlashUpMs = 500;
    static constexpr int kPlankFlashDownMs = 500;
    static constexpr int kPlankFlashPlainMs = 21000;
    // Bytes of the common record.
    static constexpr int kCommonRecordSize = 36;

    virtual ~TMapObject() = default;

    int objType = 0;
    // The screen point the picture is drawn centred on.
    float sx = 0;
    float sy = 0;
    // The top-left tile of the footprint (whole numbers).
    TFootprintNumber<float> mx{0};
    TFootprintNumber<float> my{0};
    int imgHeight = 0;
    // Where the heroine stands to work on the object.
    float harvestX = 0;
    float harvestY = 0;
    // The place as it was when the current move began.
    float prevsx = 0;
    float prevsy = 0;
    float prevmx = 0;
    float prevmy = 0;
    // Offset of the mask picture's centre from (sx, sy), in screen pixels.
    float masky = 0;
    float maskx = 0;
    // The depth line: larger is lower on the screen and drawn later.
    float ppy = 0;
    int objState = 0;
    QMImageRef image;
    QMImageRef imageMask;
    TFootprintNumber<int> tileWidth{1};
    TFootprintNumber<int> tileHeight{1};
    int markAsCrashObject = 0;
    // The heroine's queued targets aimed at the object. Weak: each item holds its object,
    // so the two must not keep each other alive.
    std::vector<std::weak_ptr<QMQueueItem>> activeQueueItems;
    int drawIndex = 0;
    // The object's current flight (a delivery to it, a crop field's harvest); the
    // heroine waits for it after her action here.
    std::shared_ptr<TEffect> effect;
    int mouseAboveFinishedSupply = 0;
    int finishedSupply = 0;
    std::shared_ptr<TAnimation> plankAnimation;
    String key;
    // Detour points round the object, offsets from (sx, sy).
    std::shared_ptr<plat::TList<TVector>> AnchorPoints = std::make_shared<plat::TList<TVector>>();
    int DRAW_MASK = 0;

    virtual int Draw() { return 0; }
    // The ground layer drawn under everything else; empty for most objects.
    virtual int DrawSpecial() { return 0; }
    // A crop field sows that plant; nothing elsewhere.
    virtual int AddSpecial(int) { return 0; }
    // The heroine's action on arrival (flag 0), or whether a seed may go in (flag 1).
    virtual int GetAppropriatePlayerAction(int) { return 0; }
    virtual int Logic() { return 0; }
    virtual int LogicSpecialMove() { return 0; }
    virtual int StartAction(int) { return 0; }
    virtual int UpdateHarvestPosition() { return 0; }
    // A carry-bar item sent here has landed with that content.
    virtual int ReceivedObject(int) { return 0; }
    virtual int IsMouseAboveFinishedSupply() { return 0; }
    virtual int PerformSpecialOperationOnQueueItem(const std::shared_ptr<QMQueueItem>&) {
        return 0;
    }
    virtual int Save(const plat::Ref<plat::Stream>&) { return 0; }
    virtual int Load(const plat::Ref<plat::Stream>&) { return 0; }
    virtual int SetSupplyMarkerPosition(const std::shared_ptr<QMQueueItem>&) { return 0; }
    // The record every object starts its own with. Loading accepts only what saving
    // writes and throws DamagedRecordError otherwise.
    virtual int LoadCommon(const plat::Ref<plat::Stream>& stream);
    virtual int SaveCommon(const plat::Ref<plat::Stream>& stream);
    // The tick while objects are moved or removed: the hover test and what must keep
    // running then.
    virtual int LogicMove();
    virtual int SetPreviousPositions();
    virtual int RestorePreviousPosition();
    // Walk target and depth follow the screen position; so do the heroine's targets.
    virtual int UpdateMovement();
    // The hover test: 1 when this object passed it this tick.
    virtual int IsMouseAboveThisObject();
    // 1 when the pointer's tile lies in the footprint.
    virtual int IsMouseAboveThisObjectMapPosition();
    virtual int LogicAnimations();
    virtual int StartPlankAnimation();
    virtual int CommonLogicCalls();
    // The hover outline, the move outline and the collision fill.
    virtual int CommonDrawCalls();
    virtual int AddNewQueueReference(const std::shared_ptr<QMQueueItem>& item);
    virtual int RemoveQueueReference(const std::shared_ptr<QMQueueItem>& item);
    virtual int DrawAnchorPoints() { return 0; }
    // The anchor nearest to the point (the first of equals), or none without anchors.
    virtual plat::Ref<plat::TLink<TVector>> GetNearestAnchor(int x, int y);
    virtual String GetObjectName();

    // True when the tile lies in the footprint.
    bool CoversTile(int c, int r) const;
    // From now on a change of mx, my, tileWidth or tileHeight moves that counter on.
    void ReportFootprintTo(const std::shared_ptr<std::uint64_t>& counter) {
        mx.ReportTo(counter);
        my.ReportTo(counter);
        tileWidth.ReportTo(counter);
        tileHeight.ReportTo(counter);
    }
};

// A footprint filled red (250, 30, 30) at alpha 0.7, as what is in the way; alpha 1 and
// white afterwards.
void FillFootprint(int left, int top, int width, int height);
// Three outlines in the current colour: the rectangle at alpha 1, then 1 and 2 pixels
// larger on every side at 0.66 and 0.25.
void DrawNestedOutline(int left, int top, int width, int height);

// Raises the play's hint for that check.
void RaiseObjectHint(int check);
// Rand(trunc(b - b s), trunc(b s + b)) with s in single precision, the sums in double.
int SpreadRand(int base, float spread);
// Whether the picture's animation is running.
bool AnimationRunning(const QMAnimationRef& anim);
// Runs the picture's animation again from its start.
void RestartAnimation(const QMAnimationRef& anim);
// Far beyond any screen, and well inside what an int holds: the bound of a saved place.
inline constexpr float kFarthestPlace = 100000.0f;
// A saved float that saving could have written: finite.
float ReadFiniteFloat(plat::Stream& stream);
// Draws the picture at its handle when there is one.
void DrawPicture(const QMImageRef& picture, float x, float y);
// A saved screen place on or around the farm: finite, and well inside what an int holds
// (the layout and the drawing take places as ints).
float ReadPlace(plat::Stream& stream);
// A saved integer that must lie in [lo, hi].
int ReadIntInRange(plat::Stream& stream, int lo, int hi);
