/*
 * Keeps three ranked tables of names and scores in memory and moves each to and from its own file.
 * Create has to come first, since it sets the path that Load and Save use. Load then fills the
 * table, and Insert changes it only in memory until Save is called. Add, Insert and Load all build
 * their entries through Entry, so memory and file hold the same characters.
 */
#include "campaign/high_score_list.h"

#include <vector>

#include "campaign/running_game.h"
#include "framework/errors.h"
#include "framework/game.h"
#include "platform/core/errors.h"
#include "platform/core/string_util.h"
#include "platform/io/bank.h"
#include "platform/io/filesystem.h"
#include "platform/io/save.h"
#include "platform/io/stream.h"
#include "studio/game_text.h"

std::shared_ptr<TBramblewickDizeHighScoreList> HighscoreListRelaxed =
    std::make_shared<TBramblewickDizeHighScoreList>();
std::shared_ptr<TBramblewickDizeHighScoreList> HighscoreListNormal =
    std::make_shared<TBramblewickDizeHighScoreList>();
std::shared_ptr<TBramblewickDizeHighScoreList> HighscoreListExpert =
    std::make_shared<TBramblewickDizeHighScoreList>();

namespace {

using List = TBramblewickDizeHighScoreList;

plat::Ref<TBramblewickDizeHighScore> Entry(const String& name, int32_t score) {
    auto e = plat::New<TBramblewickDizeHighScore>();
    e->Name = List::StorableName(name);
    e->Score = score;
    return e;
}

// One record, or false at the end of the file (also inside a record cut short, or at
// a name longer than any the table writes).
bool ReadRecord(plat::Stream& in, String& name, int32_t& score) {
    name.clear();
    uint8_t b = 0;
    for (;;) {
        if (in.Read(&b, 1) != 1) return false;
        if (b == 0) break;
        if (name.size() >= size_t(List::kMaxNameBytes)) return false;
        // The arithmetic wraps within one byte: "A" is 65, is stored as the low byte of 65 + 233 =
        // 298, which is 42, and comes back as the low byte of 42 - 233 = -191, which is 65.
        name += static_cast<char16_t>((b - List::kNameOffset) & 0xFF);
    }
    uint8_t s[4];
    if (in.Read(s, 4) != 4) return false;
    // Each byte is widened to unsigned before its shift, so a top byte of 128 or more can reach
    // the sign bit without overflowing a signed int.
    score =
        int32_t(uint32_t(s[0]) | uint32_t(s[1]) << 8 | uint32_t(s[2]) << 16 | uint32_t(s[3]) << 24);
    return true;
}

}  // namespace

String TBramblewickDizeHighScoreList::StorableName(const String& name) {
    String out = name;
    for (char16_t& c : out) {
        if (c < 32 || c > 255) c = u'?';
    }
    return out;
}

int TBramblewickDizeHighScoreList::Create(const String& name, int maxNameLength) {
    Clear();
    filepath = plat::Deref(Game).ProfilePath + name + u".hsdat";
    MaxNameLength = maxNameLength;
    return 0;
}

int TBramblewickDizeHighScoreList::Add(const String& name, int32_t score) {
    AddLast(Entry(name, score));
    return 0;
}

int TBramblewickDizeHighScoreList::Insert(const String& name, int32_t score) {
    bool placed = false;
    for (auto link = FirstLink(); link; link = link->NextLink()) {
        const auto& e = link->Value();
        // Only a strictly lower score gives way, so a tie goes below the entries that already hold
        // that score: 30 put into 50, 30, 10 lands third.
        if (e && e->Score < score) {
            InsertBeforeLink(Entry(name, score), link);
            placed = true;
            break;
        }
    }
    if (!placed) {
        if (Count() == size_t(numPositions)) return 0;
        AddLast(Entry(name, score));
    }
    while (Count() > size_t(numPositions)) RemoveLast();
    return 1;
}

int TBramblewickDizeHighScoreList::GetPosition(int32_t score) {
    int p = 1;
    for (const auto& e : *this) {
        if (!e || e->Score < score) break;
        ++p;
    }
    // Ten scores at or above this one leave p at 11, which is off the table and becomes 0. A
    // shorter table offers the place after its last entry.
    return p > numPositions ? 0 : p;
}

int TBramblewickDizeHighScoreList::Load() {
    Clear();
    // The longest file the reading below can take in: a bigger one is never read whole.
    constexpr size_t kMostBytes = size_t(kMaxRecords) * (kMaxNameBytes + 5);
    // 1000 records of 1024 name bytes, the ending 0 and 4 score bytes make a limit of 1,029,000
    // bytes.
    plat::FileHead head = plat::ReadFileHead(filepath, kMostBytes);
    if (head.outcome == plat::ReadOutcome::Unreadable) {
        // Keeping the path rather than a flag ties the block to this one file: once Create sets
        // another path, Save writes again.
        held_ = filepath;
        ShowAlertAboveDisplay(u"Error loading file " + filepath);
        AddDefaults();  // to play with; they never reach the file
        return 0;
    }
    held_.clear();
    if (head.outcome == plat::ReadOutcome::Missing) return CreateDefault();
    auto in = plat::OpenBankStream(plat::New<plat::Bank>(std::move(head.bytes)));
    String name;
    int32_t score = 0;
    for (int n = 0; n < kMaxRecords && ReadRecord(*in, name, score); ++n) {
        AddLast(Entry(name, score));
    }
    return 0;
}

int TBramblewickDizeHighScoreList::Save() {
    // What could not be read stays as it is: writing would destroy it.
    if (!held_.empty() && held_ == filepath) return 0;
    std::vector<uint8_t> bytes;
    for (const auto& e : *this) {
        if (!e) continue;
        for (char16_t c : e->Name) bytes.push_back(uint8_t((c + kNameOffset) & 0xFF));
        bytes.push_back(0);
        const uint32_t s = uint32_t(e->Score);
        // Lowest byte first, the order ReadRecord puts together again: 300 goes out as 44, 1, 0,
        // 0.
        for (int k = 0; k < 4; ++k) bytes.push_back(uint8_t(s >> (8 * k)));
    }
    if (!plat::SaveFileAtomically(filepath, bytes)) {
        return ccRunTimeError(GameString(u"Failed Save File") + filepath, 1);
    }
    return 0;
}

int TBramblewickDizeHighScoreList::CreateDefault() {
    AddDefaults();
    return Save();
}

// Clears nothing itself, so Load empties the table before coming here. With ten scores of 0 in
// place, Insert finds room for any positive score but turns away another 0.
void TBramblewickDizeHighScoreList::AddDefaults() {
    for (int k = 1; k <= numPositions; ++k) {
        Add(GameString(u"Highscore Name " + plat::IntToString(k)), 0);
    }
}

int TBramblewickDizeHighScoreList::Zero(int count) {
    Clear();
    for (int i = 0; i < count; ++i) Add(u"Empty", 0);
    return Save();
}
