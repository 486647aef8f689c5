#include "framework/errors.h"

#include "framework/drawing.h"
#include "framework/game.h"
#include "framework/globals.h"
#include "framework/input_layer.h"
#include "framework/string_helpers.h"
#include "framework/text_drawing.h"
#include "framework/word_wrap.h"
#include "platform/core/errors.h"
#include "platform/core/string_util.h"
#include "platform/graphics/graphics.h"
#include "platform/io/data_path.h"
#include "platform/io/filesystem.h"
#include "platform/io/stream.h"
#include "platform/services.h"
#include "platform/system/clock.h"
#include "platform/system/system_services.h"

int ccGraphicalErrors = 1;
int ccWriteErrors = 1;
String ccErrorPath;
const String kApplicationTitle = u"Bramblewick Deza";

namespace {

String Lower(const String& path) {
    return plat::LowerForData(path);
}

[[noreturn]] void Fatal(const String& message) {
    ccRunTimeError(message, 1);
    // The drawn-box path ends the program inside; this only keeps the promise that a
    // checked loader never hands back an empty result.
    throw ProgramEnd{};
}

}  // namespace

void ShowAlertAboveDisplay(const String& text) {
    // A full-screen window stays above every other window, alerts included: step out of
    // it while the alert shows, then come back.
    const bool fullScreen = plat::Platform().graphics->FullScreen();
    if (fullScreen) plat::EndGraphics();
    plat::ShowMessageBox(kApplicationTitle, text);
    if (fullScreen && Game) Game->GraphicsCreate();
}

int ccRunTimeError(const String& message, int end) {
    const int polledBefore = ccPolledInputState;
    if (ccGraphicalErrors) {
        if (plat::GraphicsOpen()) {
            ccEnablePolledInput();
            ccDialogOK(message, 600, 100);
        } else {
            // The drawn box needs a display; the system alert stands in for it.
            plat::ShowMessageBox(kApplicationTitle, message);
        }
    } else {
        ShowAlertAboveDisplay(message);
        throw plat::RuntimeError(message);
    }
    if (ccWriteErrors) ccErrorLog(message);
    if (end) throw ProgramEnd{};
    if (polledBefore == 1) {
        ccEnablePolledInput();
    } else {
        ccDisablePolledInput();
    }
    return 0;
}

int ccErrorLog(const String& message) {
    const String path = ccErrorPath + u"ErrorLog.txt";
    plat::Ref<plat::Stream> file = plat::OpenFile(path, plat::OpenMode::Write);
    if (!file) return 0;
    try {
        file->WriteLine(u"Date: " + plat::CurrentDate());
        file->WriteLine(u"Time: " + plat::CurrentTime());
        file->WriteLine(message);
    } catch (const plat::StreamWriteError&) {
        // A log that cannot be written is skipped, never a second error.
    }
    file->Close();
    ccShareFileOSX(path);
    return 0;
}

int ccDialogOK(const String& message, int width, int height) {
    const int left = (ScreenWidth - width) / 2;
    const int top = (ScreenHeight - height) / 2;
    ccRestoreSolidMode();
    plat::SetImageFont(nullptr);
    // The message's own lines, wrapped to the box in the default font.
    const StringArray lines =
        ccWordWrapArray(ccSplitStringIntoLines(message), width - 20, nullptr, 1.0f);
    ccShadowTextDepthX = 1.0f;
    ccShadowTextDepthY = 1.0f;
    const float middle = static_cast<float>(ScreenWidth / 2);
    ccFlushAll();
    for (;;) {
        if (ccAnyKeyPressed() || ccMouseHit()) break;
        plat::SetBlend(plat::SOLIDBLEND);
        plat::SetColor(0, 0, 0);
        plat::DrawRect(static_cast<float>(left + 4), static_cast<float>(top + 4),
                       static_cast<float>(width), static_cast<float>(height));
        plat::SetColor(150, 150, 150);
        plat::DrawRect(static_cast<float>(left), static_cast<float>(top), static_cast<float>(width),
                       static_cast<float>(height));
        plat::SetColor(220, 220, 200);
        ccDrawRectOutline(left, top, width, height);
        plat::SetColor(0, 220, 220);
        ccShadowTextWrapped(middle, static_cast<float>(top + 10), lines, 1, 0);
        const String prompt = u"<press any key>";
        plat::SetColor(0, 220, 0);
        ccShadowText(middle, static_cast<float>(top + height - plat::TextHeight(prompt) - 10),
                     prompt, 1);
        ccFlip();
        // Without a display nothing could ever answer the box.
        if (!plat::GraphicsOpen()) break;
    }
    plat::SetColor(255, 255, 255);
    ccFlushAll();
    return 0;
}

plat::ImagePtr ccLoadBitmap(const String& path, int flags) {
    plat::ImagePtr image = plat::LoadImage(Lower(path), flags);
    if (!image) Fatal(u"Error loading bitmap " + path);
    return image;
}

plat::ImagePtr ccLoadAnimBitmap(const String& path, int cellWidth, int cellHeight, int firstCell,
                                int cellCount, int flags) {
    plat::ImagePtr image =
        plat::LoadAnimImage(Lower(path), cellWidth, cellHeight, firstCell, cellCount, flags);
    if (!image) Fatal(u"Error loading anim bitmap " + path);
    return image;
}

plat::Ref<plat::Stream> ccLoadFile(const String& path) {
    plat::Ref<plat::Stream> stream = plat::ReadStream(Lower(path));
    if (!stream) Fatal(u"Error loading file " + path);
    return stream;
}

plat::SoundPtr ccLoadSample(const String& path, int flags) {
    plat::SoundPtr sound = plat::LoadSound(Lower(path), flags);
    if (!sound) Fatal(u"Error loading sample " + path);
    return sound;
}

int ccFileExists(const String& path) {
    return plat::FileType(path) != plat::kFileNone ? 1 : 0;
}

String ccAppFileNonDebug() {
    String path = plat::ExecutablePath();
    const size_t app = path.find(u".app");
    if (app != String::npos) path = path.substr(0, app);
    if (path.size() >= 5 && path.compare(path.size() - 5, 5, u"debug") == 0) {
        path = path.size() >= 6 ? path.substr(0, path.size() - 6) : String();
    }
    return path + u".app";
}

int ccShareFileOSX(const String& path) {
    // The per-user files get 0644 at most (narrowed by the umask): opening them to
    // every user of the machine would let anyone rewrite another player's files.
    plat::ShareFile(path);
    return 0;
}

int ccGiveDirectoryFullAccess() {
    return 0;
}
