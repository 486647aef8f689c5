// The game's registry of named pictures: one record per picture that the game draws by
// name, loaded at registration or at its first draw, and frame animations over strips.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/game_image.h"
#include "platform/core/map.h"
#include "platform/core/object.h"
#include "platform/core/string.h"

class TAnimation;
class QMImage;
class QMAnimation;
using QMImageRef = plat::Ref<QMImage>;
using QMAnimationRef = plat::Ref<QMAnimation>;
// Frame numbers shared between an animation and whoever built it.
using FrameList = plat::Ref<std::vector<int>>;

// One picture record. The draw offset belongs to the record, so every user of the
// picture moves with it.
class QMImage : public std::enable_shared_from_this<QMImage> {
public:
    virtual ~QMImage() = default;

    TGameImageRef image;  // none while not loaded
    String filename;      // as registered, also the lookup key
    String fileExt;       // the extension of the last still load, with its dot
    int flags = 0;
    int tmidhandle = 0;  // 0: top-left corner, else centre
    int imageType = 0;   // 0 still, 1 strip
    int frameWidth = 0;
    int frameHeight = 0;
    int animStart = 0;
    int numAnimFrames = 0;
    int currentFrame = 0;
    int modx = 0;
    int mody = 0;

    // Moves the loaded picture's handle; nothing while unloaded.
    virtual int SetHandle(int x, int y);
    // Loads an unloaded record as a still picture first, then draws frame 0 at the
    // point plus the draw offset. Leaves the drawing state alone.
    virtual int Draw(float x, float y);
    // A frame animation whose first part is this record; an empty frame list with a
    // positive count means 0 .. count-1.
    virtual QMAnimationRef AddAnimation(const FrameList& frames, int numFrames, float seconds,
                                        int numImages);
};

// A frame animation over one or more strip records (its parts); the parts' frames form
// one sequence.
class QMAnimation {
public:
    virtual ~QMAnimation() = default;

    FrameList frames;
    int numFrames = 0;
    int length = 0;  // milliseconds of one run
    std::shared_ptr<TAnimation> admin;
    std::vector<QMImageRef> images;
    int numImages = 0;

    virtual int Init2(const FrameList& frames, int numFrames, int lengthMs, const QMImageRef& part,
                      int numImages);
    virtual int Init(const FrameList& frames, int numFrames, int lengthMs,
                     const TGameImageRef& picture, int numImages);
    // 1 when the part went into the first empty slot, 0 when there is none.
    virtual int AddAnimationImage(const QMImageRef& part);
    virtual int Logic();
    // Draws the frame due now; nothing while the timer is inactive.
    virtual int Draw(float x, float y);
    virtual int IsFinished();
};

class QMImageDB {
public:
    QMImageDB();
    virtual ~QMImageDB() = default;

    std::vector<QMImageRef> images;  // registration order
    int currNumImages = 0;
    String Ext = u".png";
    String Path;  // the picture folder at construction, ends with "/"

    virtual int Init();
    virtual int ReloadAllImages();
    virtual QMImageRef Add(const String& name, int flags, int midHandle, int imageType,
                           int frameWidth, int frameHeight, int numAnimFrames);
    // Loads the record as a still picture; a missing file is fatal, so this returns 1.
    virtual int Load(const QMImageRef& record);
    virtual QMImageRef AddAndLoadFromTImage(const plat::ImagePtr& picture, const String& name,
                                            int flags, int midHandle);
    virtual QMImageRef AddAndLoad(const String& name, int flags, int midHandle);
    // The first record registered under the name, compared without regard to case and
    // with the extension; none when there is none.
    virtual QMImageRef FindImage(const String& name);
    virtual QMImageRef AddAndLoadAnimationFile(const String& name, int frameWidth, int frameHeight,
                                               int frames, int flags, int midHandle);
    virtual int LoadAnimation(const QMImageRef& record);
    virtual QMImageRef CloneAnimation(const QMImageRef& record);
    virtual int SetAnimation(std::vector<int>& values, int count);

    // The file a record is read from: the folder, the name without its extension and
    // the name's own extension, or Ext when it has none.
    String FilePath(const QMImage& record, String* ext) const;

private:
    // Lower-cased name -> the first record of that name; the same answers as a walk
    // over the list.
    plat::TMap<QMImageRef> index_;
    // FindImage's answers by the name exactly as asked (many are asked for every frame),
    // kept while the index stays as it was; a bound keeps names read from files from
    // piling up.
    static constexpr size_t kAskedLimit = 4096;
    std::unordered_map<String, QMImageRef> asked_;
    std::uint64_t askedRevision_ = 0;
};

extern plat::Ref<QMImageDB> imdb;
