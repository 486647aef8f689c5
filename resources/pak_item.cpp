// The conversions of archive items: bytes to text, streams, pictures, fonts, sounds.
#include <algorithm>
#include <string_view>

#include "platform/audio/audio.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/image.h"
#include "platform/graphics/image_font.h"
#include "platform/graphics/pixmap.h"
#include "platform/services.h"
#include "resources/pak_file.h"

namespace {
// The drawing layer makes fonts up to this pixel height.
constexpr int kLargestFontSize = 512;
}  // namespace

TPakItem::TPakItem() : Data(plat::New<plat::Bank>()) {}

TPakItem::TPakItem(String name, int32_t varType, std::vector<uint8_t> data)
    : Name(std::move(name)), VarType(varType), Data(plat::New<plat::Bank>(std::move(data))) {}

String TPakItem::GetString() const {
    return plat::FromLatin1(
        std::string_view(reinterpret_cast<const char*>(Data->Data()), Data->Size()));
}

plat::Ref<plat::Stream> TPakItem::GetStream() const {
    return plat::OpenBankStream(Data);
}

String TPakItem::GetText() const {
    return plat::DecodeText(Data->Bytes());
}

std::shared_ptr<plat::Pixmap> TPakItem::GetPixmap() const {
    return plat::LoadPixmapFromMemory(Data->Data(), Data->Size());
}

std::shared_ptr<plat::Image> TPakItem::GetImage(int flags) const {
    return plat::Platform().graphics->LoadImageFromMemory(Data->Data(), Data->Size(), flags);
}

std::shared_ptr<plat::Image> TPakItem::GetAnimImage(int cellWidth, int cellHeight, int firstCell,
                                                    int cellCount, int flags) const {
    return plat::Platform().graphics->LoadAnimImageFromMemory(
        Data->Data(), Data->Size(), cellWidth, cellHeight, firstCell, cellCount, flags);
}

std::shared_ptr<plat::ImageFont> TPakItem::GetImageFont(int size, int /*style*/) const {
    if (Data->Size() == 0) return nullptr;
    // A face with fixed sizes only takes some heights: the largest one up to the
    // requested size is used.
    for (int s = std::min(size, kLargestFontSize); s >= 1; --s) {
        auto font = plat::Platform().graphics->LoadImageFont(Data->Data(), Data->Size(), s);
        if (font) return font;
    }
    return nullptr;
}

std::shared_ptr<plat::Sound> TPakItem::GetSound(int flags) const {
    return plat::LoadSound(Data->Bytes(), flags);
}

std::shared_ptr<plat::Sound> TPakItem::GetAudioSample() const {
    return plat::LoadSound(Data->Bytes(), 0);
}
