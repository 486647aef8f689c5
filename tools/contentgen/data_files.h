// The data files that are text or archives: the settings seed, the resource archive
// "data.pak" (text tables, campaign list, tutorial script, TrueType font, archive pictures)
// and the effects library.
#pragma once

#include <string>
#include <vector>

namespace gen {

struct DataInputs {
    std::string contentDir;
    std::string stageDir;  // where the picture stage left the archive's pictures
    std::string ttfFile;   // stored in the archive as "calibri.ttf"
};

void WriteDataFiles(const DataInputs& in, const std::string& dataDir);

// The items of data.pak in order: name and source file.
struct ArchiveSource {
    std::string name;
    std::string path;
};
std::vector<ArchiveSource> ArchiveSources(const DataInputs& in);

}  // namespace gen
