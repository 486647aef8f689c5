#include "studio/ini_settings.h"

#include "framework/errors.h"
#include "framework/globals.h"
#include "framework/string_helpers.h"
#include "platform/core/errors.h"
#include "platform/core/string_util.h"
#include "platform/io/stream.h"
#include "resources/pak_manager.h"

namespace {
plat::Ref<plat::Stream> OpenSettings(const String& path, int fromArchive) {
    if (fromArchive == 0) return ccLoadFile(path);
    plat::Ref<plat::Stream> stream = pakManager ? pakManager->GetStream(path) : nullptr;
    if (!stream) ccRunTimeError(u"Could not read file '" + path + u"'", 1);
    return stream;
}

// The file's text. Without a byte-order mark the text is read as UTF-8 when it is
// valid UTF-8, which is what Save writes, so that saving and reading again keep every
// value as it was; other bytes keep the one-byte-per-character reading.
String DecodeSettingsText(const std::vector<uint8_t>& bytes) {
    const bool marked = (bytes.size() >= 2 && (bytes[0] == 0xFE || bytes[0] == 0xFF)) ||
                        (bytes.size() >= 3 && bytes[0] == 0xEF);
    if (!marked) {
        const std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        String text = plat::FromUtf8(raw);
        if (plat::ToUtf8(text) == raw) return text;
    }
    return plat::DecodeText(bytes);
}
}  // namespace

int QMIniFile::Add(const String& key, const String& value) {
    auto line = plat::New<TIniLine>();
    line->Name = plat::Upper(key);
    line->Value = value;
    AddLast(line);
    return 0;
}

int QMIniFile::Load(int saveAfter, int fromArchive) {
    const String path = FileName + u".ini";
    DebugInt = 5002;
    plat::Ref<plat::Stream> stream = OpenSettings(path, fromArchive);
    if (!stream) return 0;  // only when the fatal error was shown and returned
    DebugInt = 5003;
    DebugInt = 5013;
    const StringArray lines = ccSplitStringIntoLines(DecodeSettingsText(stream->ReadRest()));
    for (const String& text : lines) {
        DebugInt = 5004;
        const String key = plat::Upper(ccFirstStringToSub(text, u"="));
        const String value = ccLastStringToSub(text, u"=");
        for (const auto& entry : *this) {
            if (entry && entry->Name == key) entry->Value = value;
        }
    }
    DebugInt = 5005;
    stream->Close();
    DebugInt = 5006;
    if (saveAfter != 0) Save();
    return 0;
}

int QMIniFile::Save() {
    const String path = zqUseUtf8() + FileName + u".ini";
    const String fileName = FileName + u".ini";  // as the player is told it
    DebugInt = 5007;
    plat::Ref<plat::Stream> out = plat::OpenStream(path, plat::OpenMode::Save);
    if (!out) {
        ccRunTimeError(u"Failed to save file " + fileName, 1);
        return 0;
    }
    for (const auto& entry : *this) {
        if (!entry) continue;
        DebugInt = 5008;
        out->WriteLine(entry->Name + u"=" + entry->Value);
    }
    DebugInt = 5009;
    if (!out->Close()) ccRunTimeError(u"Failed to save file " + fileName, 1);
    DebugInt = 5010;
    ccShareFileOSX(FileName + u".ini");
    return 0;
}
