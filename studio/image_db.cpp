/*
 * Keeps image records by name and plays frame animations over them. A record stays the same object
 * when its picture is replaced: the load methods put a new picture into it, so whoever holds the
 * record, such as an animation, draws the new one. The record-making methods of QMImageDB go
 * through Add, which stores the record and indexes its lower-cased name for FindImage. An
 * animation is set up by Init or Init2 and advanced by Logic; Draw turns the timer's ratio into a
 * frame number, then into a part and a frame of it.
 */
#include "studio/image_db.h"

#include <cmath>

#include "framework/animation.h"
#include "framework/game.h"
#include "platform/core/string_util.h"
#include "platform/graphics/graphics.h"

// QMImage::Draw needs this set to load a missing picture; while it is null such an image draws
// nothing.
plat::Ref<QMImageDB> imdb;

namespace {

// The position of the dot that starts the name's extension, or npos.
size_t ExtensionDot(const String& name) {
    const size_t dot = name.rfind(u'.');
    if (dot == String::npos) return String::npos;
    // A dot in a folder name does not count: "gfx.old/title" has no extension, while
    // "gfx/title.png" gives 9.
    if (name.find(u'/', dot) != String::npos) return String::npos;
    return dot;
}

}  // namespace

// --- QMImage

int QMImage::SetHandle(int x, int y) {
    if (image && image->image) {
        plat::SetImageHandle(image->image, static_cast<float>(x), static_cast<float>(y));
    }
    return 0;
}

int QMImage::Draw(float x, float y) {
    if (!image && imdb) {
        // Loaded as a still whatever its kind: only stills are ever released, so strips
        // never come this way.
        if (auto self = weak_from_this().lock()) imdb->Load(self);
    }
    if (image && image->image) {
        plat::DrawImage(image->image, x + static_cast<float>(modx), y + static_cast<float>(mody),
                        0);
    }
    return 0;
}

QMAnimationRef QMImage::AddAnimation(const FrameList& frames, int numFrames, float seconds,
                                     int numImages) {
    auto anim = plat::New<QMAnimation>();
    FrameList list = frames;
    // Without a list the frames run in order: numFrames 4 gives 0, 1, 2, 3. A list that is given
    // is shared, not copied.
    if ((!list || list->empty()) && numFrames > 0) {
        list = plat::New<std::vector<int>>();
        list->reserve(static_cast<size_t>(numFrames));
        for (int i = 0; i < numFrames; ++i) list->push_back(i);
    }
    if (!list) list = plat::New<std::vector<int>>();
    // The single-precision seconds are widened before the product, so 0.9 s (just
    // under 0.9) gives 899 ms; owners' timings count on it.
    const int lengthMs = static_cast<int>(static_cast<double>(seconds) * 1000.0);
    // The part is the shared record itself, so the animation sees its later loads.
    QMImageRef self = weak_from_this().lock();
    if (!self) self = QMImageRef(QMImageRef{}, this);  // not held by a handle: not owned
    anim->Init2(list, numFrames, lengthMs, self, numImages);
    return anim;
}

// --- QMAnimation

int QMAnimation::Init2(const FrameList& frameList, int count, int lengthMs, const QMImageRef& part,
                       int slots) {
    // Nothing is set then, so a new animation has no timer: Draw does nothing and IsFinished gives
    // 1.
    if (slots <= 0) return 0;
    images.assign(static_cast<size_t>(slots), QMImageRef{});
    images[0] = part;
    numImages = slots;
    frames = frameList ? frameList : plat::New<std::vector<int>>();
    numFrames = count;
    length = lengthMs;
    admin = plat::New<TAnimation>();
    admin->Init(length, 0, 0, 1, 0);
    return 0;
}

int QMAnimation::Init(const FrameList& frameList, int count, int lengthMs,
                      const TGameImageRef& picture, int slots) {
    auto part = plat::New<QMImage>();
    part->image = picture;
    return Init2(frameList, count, lengthMs, part, slots);
}

int QMAnimation::AddAnimationImage(const QMImageRef& part) {
    // The first empty slot is taken, and slot order sets the frame numbering in Draw; 0 means that
    // no slot was free.
    for (auto& slot : images) {
        if (!slot) {
            slot = part;
            return 1;
        }
    }
    return 0;
}

int QMAnimation::Logic() {
    if (admin) admin->Manage();
    return 0;
}

int QMAnimation::Draw(float x, float y) {
    if (!admin || !admin->Active || !frames || numFrames <= 0 || images.empty()) return 0;
    const float r = admin->GetRatioInv();
    // With 4 frames a ratio of 0.6 gives floor(2.4) = 2; a ratio of 1 gives 4, which the next line
    // brings back to 3.
    int i = static_cast<int>(std::floor(static_cast<float>(numFrames) * r));
    if (i >= numFrames) i = numFrames - 1;
    if (i < 0) i = 0;
    if (static_cast<size_t>(i) >= frames->size()) return 0;
    const int f = (*frames)[static_cast<size_t>(i)];
    auto drawPart = [&](const QMImage& part, int frame) {
        if (!part.image || !part.image->image) return;
        if (frame < 0 || frame >= plat::CountFrames(part.image->image)) return;
        plat::DrawImage(part.image->image, x + static_cast<float>(part.modx),
                        y + static_cast<float>(part.mody), frame);
    };
    // A single part takes the frame number as it is, whatever its numAnimFrames.
    if (numImages == 1) {
        if (images[0]) drawPart(*images[0], f);
        return 0;
    }
    // Frame numbers run on through the parts: with parts of 6 and 4 frames, frame 7 is past the
    // first, s becomes 6, and frame 1 of the second is drawn. Empty slots add nothing.
    int s = 0;
    for (const auto& part : images) {
        if (!part) continue;
        if (f < s + part->numAnimFrames) {
            drawPart(*part, f - s);
            return 0;
        }
        s += part->numAnimFrames;
    }
    return 0;
}

int QMAnimation::IsFinished() {
    return (!admin || !admin->Active) ? 1 : 0;
}

// --- QMImageDB

QMImageDB::QMImageDB() : Path(Game ? Game->ImagePath : String()) {}

int QMImageDB::Init() {
    images.clear();
    index_.Clear();
    currNumImages = 0;
    return 0;
}

int QMImageDB::ReloadAllImages() {
    for (const auto& record : images) record->image.reset();
    for (const auto& record : images) {
        if (record->imageType == 0) Load(record);
    }
    return 0;
}

QMImageRef QMImageDB::Add(const String& name, int flagsIn, int midHandle, int type, int width,
                          int height, int frameCount) {
    auto record = plat::New<QMImage>();
    record->filename = name;
    record->flags = flagsIn;
    record->tmidhandle = midHandle;
    record->imageType = type;
    record->frameWidth = width;
    record->frameHeight = height;
    record->numAnimFrames = frameCount;
    images.push_back(record);
    currNumImages = static_cast<int>(images.size());
    const String key = plat::Lower(name);
    // The first record of a name keeps the index entry; a later one whose name differs at most in
    // case is stored in images, but FindImage does not return it.
    if (!index_.Contains(key)) index_.Insert(key, record);
    return record;
}

String QMImageDB::FilePath(const QMImage& record, String* extOut) const {
    const size_t dot = ExtensionDot(record.filename);
    String ext = dot == String::npos ? String(u".") : record.filename.substr(dot);
    // Ext must bring its own dot. With Path "gfx/" and Ext ".png", "title" and "title." both give
    // "gfx/title.png", and "title.jpg" gives "gfx/title.jpg".
    if (ext == u".") ext = Ext;
    if (extOut) *extOut = ext;
    const String stem = dot == String::npos ? record.filename : record.filename.substr(0, dot);
    return Path + stem + ext;
}

int QMImageDB::Load(const QMImageRef& record) {
    if (!record) return 0;
    String ext;
    const String path = FilePath(*record, &ext);
    record->fileExt = ext;
    auto picture = plat::New<TGameImage>();
    picture->Load(path, record->flags, record->tmidhandle);
    record->image = picture;
    return 1;
}

int QMImageDB::LoadAnimation(const QMImageRef& record) {
    if (!record) return 0;
    const String path = FilePath(*record, nullptr);
    auto picture = plat::New<TGameImage>();
    picture->LoadAnim(path, record->frameWidth, record->frameHeight, record->animStart,
                      record->numAnimFrames, record->flags, record->tmidhandle);
    record->image = picture;
    return 1;
}

QMImageRef QMImageDB::AddAndLoadFromTImage(const plat::ImagePtr& picture, const String& name,
                                           int flagsIn, int midHandle) {
    auto record = Add(name, flagsIn, midHandle, 0, 0, 0, 1);
    record->image = TGameImage::CreateFromImage(picture, name, midHandle);
    return record;
}

QMImageRef QMImageDB::AddAndLoad(const String& name, int flagsIn, int midHandle) {
    auto record = Add(name, flagsIn, midHandle, 0, 0, 0, 1);
    Load(record);
    return record;
}

QMImageRef QMImageDB::FindImage(const String& name) {
    // The answers are remembered by exact spelling, which saves lower-casing a name asked for
    // again. Misses are kept too, as null, so the cache must be dropped when the index changes; it
    // is also emptied on reaching kAskedLimit, to bound its size.
    if (askedRevision_ != index_.Revision() || asked_.size() >= kAskedLimit) {
        asked_.clear();
        askedRevision_ = index_.Revision();
    }
    if (const auto it = asked_.find(name); it != asked_.end()) return it->second;
    QMImageRef record = index_.ValueForKey(plat::Lower(name));
    asked_.emplace(name, record);
    return record;
}

QMImageRef QMImageDB::AddAndLoadAnimationFile(const String& name, int width, int height,
                                              int frameCount, int flagsIn, int midHandle) {
    auto record = Add(name, flagsIn, midHandle, 1, width, height, frameCount);
    LoadAnimation(record);
    return record;
}

QMImageRef QMImageDB::CloneAnimation(const QMImageRef& source) {
    if (!source) return {};
    auto record = Add(source->filename, source->flags, source->tmidhandle, source->imageType,
                      source->frameWidth, source->frameHeight, source->numAnimFrames);
    // Both records share one picture, so SetHandle on either applies to both, while modx and mody
    // belong to each record.
    record->image = source->image;
    return record;
}

int QMImageDB::SetAnimation(std::vector<int>& values, int count) {
    // A count beyond the vector is cut to its size; a negative one changes nothing.
    for (int i = 0; i < count && static_cast<size_t>(i) < values.size(); ++i) {
        values[static_cast<size_t>(i)] = 0;
    }
    return 0;
}
