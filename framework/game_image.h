// One picture of the drawing layer (a single image or a strip of equal frames) with a
// lookup name, its frame size and halves, and where its drawing handle sits.
#pragma once

#include "platform/core/object.h"
#include "platform/core/string.h"
#include "platform/graphics/image.h"

class TGameImage;
using TGameImageRef = plat::Ref<TGameImage>;

class TGameImage {
public:
    // When non-zero every Load and LoadAnim prepares the frames at once.
    static int AutoPrecache;

    virtual ~TGameImage() = default;

    String name;
    plat::ImagePtr image;
    int w = 0;
    int h = 0;
    float w2 = 0;  // w halved in whole numbers
    float h2 = 0;
    int midhandled = 0;
    int tag = 0;

    int CalcRAM();
    int CalcVRAM();
    static TGameImageRef Create(const String& file, int flags, int mid);
    static TGameImageRef CreateAuto(const String& file, int cellWidth, int cellHeight,
                                    int firstCell, int cellCount, int flags, int mid);
    static TGameImageRef CreateFromImage(const plat::ImagePtr& image, const String& name, int mid);
    int Draw(float x, float y);
    int GetSize();
    // The name becomes the upper-cased file name without folder and extension; a
    // picture that cannot be loaded is fatal.
    int Load(const String& file, int flags, int mid);
    int LoadAnim(const String& file, int cellWidth, int cellHeight, int firstCell, int cellCount,
                 int flags, int mid);
    // Non-zero: handle at the exact centre; 0: at the top-left corner.
    int MidHandle(int mid);
    int Precache();
};

// The lookup name of a picture path: folder and extension removed, upper-cased.
String ccImageLookupName(const String& path);
// The smallest power of two that is n or more; 1 for n of 1 or less.
int ccPow2Size(int n);
