// The whole game state as "path = value" lines, for comparing two runs tick by tick.
//
// The dump walks the running game from its globals: the screen and the play shell, the
// play controller, the farm map and every object, the heroine and her queue, the carry
// bar and its flights, the rodents, the farm cat, the effects, the side quest, the level
// messages, the tutorial, the trophies, the campaign state, the running level and the
// HUD. Fields are named where a reader wants them by name; the rest of an object is its
// own save record, word by word ("map.objects[0012].record[07]"), so nothing it keeps
// escapes the comparison. Floats are written as their bits, so equal means equal.
//
// Writing a save record may change the game (a flight is put back in its slot), so the
// dump is only ever taken in a copy of the process that is thrown away afterwards.
#pragma once

#include <string>
#include <vector>

namespace bwdtest {

struct DumpLine {
    std::string path;
    std::string value;
    // Part of what the game saves: it must come back equal after a save and a load.
    bool saved = false;
};

std::vector<DumpLine> DumpGameState();

// "path = value" lines, saved ones marked with a leading "*".
std::string DumpText(const std::vector<DumpLine>& lines);
std::vector<DumpLine> ParseDump(const std::string& text);

// The first path whose value differs, or that one side lacks, with both values; empty
// when the dumps agree. With savedOnly, lines the game does not save are skipped.
std::string FirstDifference(const std::vector<DumpLine>& a, const std::vector<DumpLine>& b,
                            bool savedOnly = false);

}  // namespace bwdtest
