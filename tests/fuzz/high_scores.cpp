// The three high-score tables as the start-up loads them from the profile folder
// ("relaxed", "normal" and "expert" ".hsdat", one reader for all three; the input's
// length picks the table). A file of any bytes loads as a bounded table of storable
// names, and the table saved and loaded again is the same table.
#include <vector>

#include "campaign/high_score_list.h"
#include "framework/errors.h"
#include "framework/game.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using List = TBramblewickDizeHighScoreList;

struct Row {
    String name;
    int32_t score;
    bool operator==(const Row&) const = default;
};

std::vector<Row> Rows(const List& list) {
    std::vector<Row> rows;
    for (const auto& e : list) {
        FUZZ_CHECK(e != nullptr);
        rows.push_back({e->Name, e->Score});
    }
    return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::UseNullPlatform();
    static const fuzz::ScratchFolder scratch;
    static const bool ready = [] {
        ccGraphicalErrors = 0;
        ccWriteErrors = 0;
        Game = std::make_shared<TGame>();
        Game->ProfilePath = plat::FromUtf8(scratch.Dir());
        return true;
    }();
    (void)ready;
    static const char* const kNames[] = {"relaxed", "normal", "expert"};
    const std::string name = kNames[size % 3];
    scratch.Write(name + ".hsdat", data, size);

    fuzz::ReaderMayFail([&] {
        List table;
        table.Create(plat::FromUtf8(name), 10);
        table.Load();
        const std::vector<Row> first = Rows(table);
        FUZZ_CHECK(first.size() <= size_t(List::kMaxRecords));
        for (const Row& row : first) {
            FUZZ_CHECK(row.name.size() <= size_t(List::kMaxNameBytes));
            FUZZ_CHECK(row.name == List::StorableName(row.name));
        }
        const int position = table.GetPosition(0);
        FUZZ_CHECK(position >= 0 && position <= List::numPositions);

        table.Save();
        List again;
        again.Create(plat::FromUtf8(name), 10);
        again.Load();
        FUZZ_CHECK(Rows(again) == first);

        // A new score enters as the game enters one: the table keeps its ten places.
        again.Insert(u"Newcomer\u20ac", 1000);
        FUZZ_CHECK(again.Count() <= size_t(List::numPositions));
    });
    return 0;
}
