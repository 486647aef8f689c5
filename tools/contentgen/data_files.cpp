/*
 * Assembles the data files that are copied or packed rather than drawn. ArchiveSources only lists
 * names and paths; WriteDataFiles reads those files, appends the level files it generates from the
 * levels table, and packs everything into one archive. The settings seed and the effects library
 * are written beside it as files of their own. The archive pictures are read from the stage
 * directory, so they must have been made there before WriteDataFiles runs.
 */
#include "tools/contentgen/data_files.h"

#include <string>
#include <vector>

#include "resources/picture_catalogue_data.h"
#include "tools/contentgen/effects.h"
#include "tools/contentgen/text_util.h"
#include "tools/levels/levels_table.h"
#include "tools/pak/pak_writer.h"

namespace gen {

namespace {

// The settings seed is read and copied line by line with CR LF line ends.
std::string WithCrLf(const std::string& text) {
    std::string out;
    for (char c : text) {
        // Existing carriage returns are dropped and one is put before each newline, so mixed input
        // comes out uniform: "a\r\nb\n" becomes "a\r\nb\r\n". A last line without a newline gets
        // none.
        if (c == '\r') continue;
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// The order here is the order of the items at the front of the archive.
constexpr const char* kTextTables[] = {"game.txt", "comicstrip.txt", "tips.txt", "tutorial.txt",
                                       "trophy.txt"};

constexpr int kComicScripts = 10;

}  // namespace

std::vector<ArchiveSource> ArchiveSources(const DataInputs& in) {
    std::vector<ArchiveSource> items;
    for (const char* t : kTextTables) items.push_back({t, in.contentDir + "/text/" + t});
    items.push_back({"main.ini", in.contentDir + "/main.ini"});
    items.push_back({"tutorial.dat", in.contentDir + "/tutorial.dat"});
    // The story comics' scripts, "comic1.dat" to "comic10.dat".
    for (int n = 1; n <= kComicScripts; ++n) {
        const std::string name = "comic" + std::to_string(n) + ".dat";
        items.push_back({name, in.contentDir + "/comics/" + name});
    }
    items.push_back({"calibri.ttf", in.ttfFile});
    for (std::string_view p : res::kArchivePictures) {
        // The catalogue name serves both as the item's name and as its path below the stage's
        // archive folder, so the two have to agree.
        items.push_back({std::string(p), in.stageDir + "/archive/" + std::string(p)});
    }
    return items;
}

void WriteDataFiles(const DataInputs& in, const std::string& dataDir) {
    WriteFileIfChanged(dataDir + "/default.ini",
                       WithCrLf(ReadFile(in.contentDir + "/default.ini")));

    std::vector<pak::Item> items;
    for (const ArchiveSource& src : ArchiveSources(in)) {
        const std::string bytes = ReadFile(src.path);
        items.push_back({src.name, std::vector<std::uint8_t>(bytes.begin(), bytes.end())});
    }
    // The 160 level files, four variants of each campaign level, from the one table.
    for (const levels::Level& level : levels::ParseTable(ReadFile(in.contentDir + "/levels.txt"))) {
        for (const levels::Variant& variant : level.variants) {
            // Level files are built in memory and have no source path, which is why ArchiveSources
            // does not list them. They follow all the listed items.
            const std::string file = levels::LevelFile(level, variant);
            items.push_back({levels::LevelFileName(level, variant),
                             std::vector<std::uint8_t>(file.begin(), file.end())});
        }
    }
    const std::vector<std::uint8_t> archive = pak::BuildArchive(items);
    WriteFileIfChanged(dataDir + "/resources/data.pak",
                       std::string(archive.begin(), archive.end()));

    WriteEffectsLibrary(in.contentDir, dataDir + "/resources/effects.eff");
}

}  // namespace gen
