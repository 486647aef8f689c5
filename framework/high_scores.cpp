/*
 * Keeps a list of scores and moves it to and from a binary file. Each record is the shifted name
 * bytes, a zero byte, then score and level as ints, and Load and Save must agree on that order.
 * Create sets the path that both use, so it comes first. The rank order is kept by Insert alone:
 * Add appends without comparing, and Load trusts the order in the file.
 */
#include "framework/high_scores.h"

#include "framework/errors.h"
#include "platform/core/errors.h"
#include "platform/io/stream.h"

namespace {
const char16_t* const kDefaultNames[10] = {u"Miravel", u"Tobin", u"Hazel",  u"Orrin",  u"Posy",
                                           u"Bramble", u"Wren",  u"Fennel", u"Clover", u"Thistle"};

plat::Ref<THighScore> Entry(const String& name, int score, int level) {
    auto e = plat::New<THighScore>();
    e->name = name;
    e->score = score;
    e->level = level;
    return e;
}
}  // namespace

int THighScoreList::Create(const String& name, int maxNameLength) {
    Clear();
    filepath = name + u".dat";
    MaxNameLength = maxNameLength;
    return 0;
}

int THighScoreList::Add(const String& name, int score, int level) {
    AddLast(Entry(name, score, level));
    return 0;
}

int THighScoreList::Insert(const String& name, int score, int level) {
    for (auto link = FirstLink(); link; link = link->NextLink()) {
        const auto& e = link->Value();
        // An equal score counts as beaten: a new 9000 goes in front of an older 9000. A score
        // below all others, or an empty list, falls through to Add at the end. The list is not
        // shortened here.
        if (e && e->score <= score) {
            InsertBeforeLink(Entry(name, score, level), link);
            return 0;
        }
    }
    return Add(name, score, level);
}

int THighScoreList::Load() {
    Clear();
    auto in = plat::OpenFile(filepath, plat::OpenMode::Read);
    if (!in) return CreateDefault();
    try {
        while (!in->Eof()) {
            String name;
            for (;;) {
                const int b = in->ReadByte();
                // The end mark is tested on the raw byte, before the shift is undone: a stored 58
                // becomes 65, "A".
                if (b == 0) break;
                name += static_cast<char16_t>((b + kNameShift) & 0xFF);
            }
            const int score = in->ReadInt();
            const int level = in->ReadInt();
            // Reached only after both ints were read, so a cut-off record is never added.
            Add(name, score, level);
        }
    } catch (const plat::StreamReadError&) {
        // A file that ends inside a record keeps the whole records before it.
    }
    in->Close();
    return 0;
}

int THighScoreList::Save() {
    auto out = plat::OpenFile(filepath, plat::OpenMode::Save);
    if (!out) return ccRunTimeError(u"Failed to save file " + filepath, 1);
    try {
        for (const auto& e : *this) {
            if (!e) continue;
            for (char16_t c : e->name) out->WriteByte((c - kNameShift) & 0xFF);
            out->WriteByte(0);
            out->WriteInt(e->score);
            out->WriteInt(e->level);
        }
        // A failed Close is turned into the same error as a failed write.
        if (!out->Close()) throw plat::StreamWriteError();
    } catch (const plat::StreamWriteError&) {
        return ccRunTimeError(u"Failed to save file " + filepath, 1);
    }
    ccShareFileOSX(filepath);
    return 0;
}

int THighScoreList::CreateDefault() {
    // Runs from 10000 at level 10 down to 1000 at level 1, so plain appending already gives rank
    // order. The list is not cleared here; Load has done that.
    for (int k = 1; k <= 10; ++k) Add(kDefaultNames[k - 1], 11000 - 1000 * k, 11 - k);
    return Save();
}

int THighScoreList::Zero(int count) {
    Clear();
    for (int i = 0; i < count; ++i) Add(u"Empty", 0, 0);
    return Save();
}
