#include "framework/errors.h"

#include <cstdlib>

#include "platform/core/errors.h"
#include "platform/core/string_util.h"
#include "platform/graphics/graphics.h"
#include "platform/io/data_path.h"
#include "platform/io/filesystem.h"
#include "platform/system/clock.h"
#include "platform/system/system_services.h"

int ccGraphicalErrors = 1;
int ccWriteErrors = 1;
String ccErrorPath;

namespace {
const String kErrorTitle = u"Bramblewick Deza";

[[noreturn]] void Fail(const String& text, const String& path) {
    ccRunTimeError(text + path, 1);
    // With graphical errors on and the end flag set the process has ended; this is
    // only reached if a caller changes that contract.
    throw plat::RuntimeError(text + path);
}
}  // namespace

int ccRunTimeError(const String& message, int end) {
    if (ccGraphicalErrors == 0) {
        plat::ShowMessageBox(kErrorTitle, message);
        throw plat::RuntimeError(message);
    }
    // The framework's own drawn box needs a display, and in this game errors of this
    // kind only happen before one is open: report through the system box instead, so
    // the message is never lost (standard error when there is no desktop).
    plat::ShowMessageBox(kErrorTitle, message);
    if (ccWriteErrors) ccErrorLog(message);
    if (end) std::_Exit(EXIT_FAILURE);
    return 0;
}

int ccErrorLog(const String& message) {
    const String path = ccErrorPath + u"ErrorLog.txt";
    auto file = plat::OpenFile(path, plat::OpenMode::Write);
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

int ccFileExists(const String& path) {
    return plat::FileType(path) != plat::kFileNone ? 1 : 0;
}

String ccAppFileNonDebug() {
    String path = plat::ExecutablePath();
    const int p = plat::Instr(path, u".app");
    if (p > 0) path = plat::Left(path, p - 1);
    if (plat::EndsWith(path, u"debug")) path = plat::Left(path, static_cast<int>(path.size()) - 6);
    return path + u".app";
}

int ccShareFileOSX(const String& path) {
    plat::ShareFile(path);
    return 0;
}

int ccGiveDirectoryFullAccess() {
    return 0;
}

plat::Ref<plat::Stream> ccLoadFile(const String& path) {
    auto stream = plat::OpenStream(plat::LowerForData(path), plat::OpenMode::Read);
    if (!stream) Fail(u"Error loading file ", path);
    return stream;
}

plat::ImagePtr ccLoadBitmap(const String& path, int flags) {
    auto image = plat::LoadImage(plat::LowerForData(path), flags);
    if (!image) Fail(u"Error loading bitmap ", path);
    return image;
}

plat::ImagePtr ccLoadAnimBitmap(const String& path, int cellWidth, int cellHeight, int firstCell,
                                int cellCount, int flags) {
    auto image = plat::LoadAnimImage(plat::LowerForData(path), cellWidth, cellHeight, firstCell,
                                     cellCount, flags);
    if (!image) Fail(u"Error loading anim bitmap ", path);
    return image;
}
