/*
 * Reads and writes line-based settings text held in arrays, streams or files. The block readers
 * stop at the next header line and hand back where they stopped, through index or lastLine, so
 * that the caller can check that header and read on. The ini functions work line by line and
 * compare keys in capitals, which is also how they write them.
 */
#include "framework/sections.h"

#include "framework/errors.h"
#include "platform/core/errors.h"
#include "platform/core/string_util.h"
#include "platform/io/bank.h"
#include "platform/io/filesystem.h"

using plat::Upper;

namespace {
bool IsHeader(const String& line) {
    return !line.empty() && line[0] == u'[';
}

String KeyOf(const String& line) {
    return Upper(ccFirstStringToSub(line, u"="));
}
}  // namespace

int ccTestSectionHeader(const String& name, const String& line, const String& file) {
    const String header = u"[" + name + u"]";
    // Only the line is upper-cased, so name must be passed in capitals: "Level" would not match
    // even the line "[Level]".
    if (Upper(line) == header) return 0;
    String message = header + u" header hot found";
    if (!file.empty()) message += u" in '" + file + u"'";
    ccRunTimeError(message, 1);
    return 0;
}

StringArray ccLoadSectionArrayFromArray(const StringArray& lines, int& index) {
    StringArray block;
    // The index must already be past the block's own header: standing on a header gives an empty
    // block and does not move. Afterwards it rests on the next header or at the end of the array.
    while (index >= 0 && index < static_cast<int>(lines.size()) &&
           !IsHeader(lines[static_cast<size_t>(index)])) {
        block.push_back(lines[static_cast<size_t>(index)]);
        ++index;
    }
    return block;
}

String ccLoadSectionStringFromArray(const StringArray& lines, int& index) {
    String line;
    if (index >= 0 && index < static_cast<int>(lines.size()))
        line = lines[static_cast<size_t>(index)];
    // Advances even outside the array, so a caller reading past the end keeps getting empty
    // strings.
    ++index;
    return line;
}

StringArray ccLoadSectionArrayFromFile(plat::Stream& stream, String& lastLine) {
    StringArray block;
    String line = stream.ReadLine();
    while (!IsHeader(line) && !stream.Eof()) {
        block.push_back(line);
        line = stream.ReadLine();
    }
    lastLine = line;
    // The loop leaves without storing the line that reached the end of the stream. With "A" and
    // "B" as the last lines, the loop stores "A" and this adds "B", which lastLine then holds as
    // well; a final empty line is dropped.
    if (!line.empty() && !IsHeader(line)) block.push_back(line);
    return block;
}

String ccLoadSectionStringFromFile(plat::Stream& stream, String& followingLine) {
    String line = stream.ReadLine();
    followingLine = stream.ReadLine();
    return line;
}

String ccReadIniLine(const String& file, const String& key) {
    const String wanted = Upper(key);
    // Read-only: the seed may be part of a read-only install. Settings files are a few
    // lines; a huge file in one's place is searched only as far as this.
    constexpr size_t kSearched = size_t(1) << 20;
    // A line that crosses the 1048576-byte limit is seen only up to it.
    plat::FileHead head = plat::ReadFileHead(file, kSearched);
    if (head.outcome != plat::ReadOutcome::Read) return String();
    auto in = plat::OpenBankStream(plat::New<plat::Bank>(std::move(head.bytes)));
    while (!in->Eof()) {
        const String line = in->ReadLine();
        if (KeyOf(line) == wanted) return ccLastStringToSub(line, u"=");
    }
    return String();
}

int ccWriteIniLine(const String& source, const String& destination, const String& key,
                   const String& value) {
    const String wanted = Upper(key);
    auto in = plat::OpenFile(source, plat::OpenMode::Read);
    if (!in) return 0;
    auto out = plat::OpenFile(destination, plat::OpenMode::Save);
    if (!out) return 0;
    try {
        while (!in->Eof()) {
            String line = in->ReadLine();
            // The whole line is replaced, with the key in capitals. A key found nowhere is not
            // appended, and the result is still 1.
            if (KeyOf(line) == wanted) line = wanted + u"=" + value;
            out->WriteLine(line);
        }
    } catch (const plat::StreamWriteError&) {
        return 0;  // the old destination stays as it was
    }
    // Closing can fail even after each line was accepted, so sharing the file and reporting
    // success wait for it.
    if (!out->Close()) return 0;
    ccShareFileOSX(destination);
    return 1;
}

int ccWriteIniNumber(plat::Stream& stream, const String& key, int number) {
    stream.WriteLine(Upper(key) + u"=" + plat::IntToString(number));
    return 0;
}

int ccWriteIniString(plat::Stream& stream, const String& key, const String& value) {
    stream.WriteLine(Upper(key) + u"=" + value);
    return 0;
}
