/*
 * Keeps settings as KEY=value text on disk. Add builds the list of lines, Read overwrites the
 * values of lines already in it, and Load is Read followed by Save, so the owner must add its keys
 * and set FileName before loading. Read and Save share held_: a failed read stores the path there,
 * and Save then leaves that file alone.
 */
#include "framework/ini_file.h"

#include "framework/errors.h"
#include "framework/globals.h"
#include "framework/string_helpers.h"
#include "platform/core/errors.h"
#include "platform/core/string_util.h"
#include "platform/io/bank.h"
#include "platform/io/filesystem.h"
#include "platform/io/stream.h"

String zqUseUtf8() {
    return u"utf8::";
}

// The name is upper-cased here and again in Read, so a file line "Volume=3" finds the key added as
// "volume".
int TIniFile::Add(const String& name, const String& value) {
    auto line = plat::New<TIniLine>();
    line->Name = plat::Upper(name);
    line->Value = value;
    AddLast(line);
    return 0;
}

// Compares with the current FileName, so pointing the list at another file lifts the hold without
// clearing held_.
bool TIniFile::Held() const {
    return !held_.empty() && held_ == FileName + u".ini";
}

int TIniFile::Save() {
    // A list that was never given its file has nowhere to go: without this its
    // ".ini" would land in whatever folder the program was started from.
    if (FileName.empty()) return 0;
    // What could not be read stays as it is: writing would destroy it.
    if (Held()) return 0;
    const String streamName = zqUseUtf8() + FileName + u".ini";
    // The player is told the file, not the stream's protocol.
    const String fileName = FileName + u".ini";
    // DebugInt marks the stage reached, and the handler below puts it in its message: 5008 there
    // means that writing a line failed, 5009 that closing did.
    DebugInt = 5007;
    try {
        auto out = plat::OpenStream(streamName, plat::OpenMode::Save);
        if (!out) ccRunTimeError(u"Failed to save file " + fileName, 1);
        for (const auto& line : *this) {
            if (!line) continue;
            DebugInt = 5008;
            out->WriteLine(line->Name + u"=" + line->Value);
        }
        DebugInt = 5009;
        if (!out->Close()) throw plat::StreamWriteError();
        DebugInt = 5010;
        ccShareFileOSX(FileName + u".ini");
    } catch (const plat::ThrownObject&) {
        throw plat::RuntimeError(u"(" + plat::IntToString(DebugInt) + u") " +
                                 u"Failed to save the file: " + fileName);
    }
    return 0;
}

int TIniFile::Read() {
    if (FileName.empty()) return 0;
    const String path = FileName + u".ini";
    plat::FileHead head = plat::ReadFileHead(path, kMaxFileBytes);
    if (head.outcome == plat::ReadOutcome::Unreadable) {
        held_ = path;
        ShowAlertAboveDisplay(u"Error loading file " + path);
        return -1;
    }
    held_.clear();
    if (head.outcome == plat::ReadOutcome::Missing) return 0;
    auto in = plat::MakeUtf8TextStream(
        plat::OpenBankStream(plat::New<plat::Bank>(std::move(head.bytes))));
    int known = 0;
    while (!in->Eof()) {
        const String text = in->ReadLine();
        const String key = plat::Upper(ccFirstStringToSub(text, u"="));
        const String value = ccLastStringToSub(text, u"=");
        bool matched = false;
        // No break after a match: lines sharing a name all take the value, and a key repeated in
        // the file ends with its last value while counting each time.
        for (const auto& line : *this) {
            if (line && line->Name == key) {
                line->Value = value;
                matched = true;
            }
        }
        if (matched) ++known;
    }
    return known;
}

int TIniFile::Load() {
    if (Read() < 0) return 0;
    return Save();
}
