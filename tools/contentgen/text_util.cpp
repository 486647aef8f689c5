/*
 * Small helpers for text and whole files: ASCII-style case and affix tests, reading and writing
 * files as raw bytes, and splitting recipe files into words. ReadRecipeLines builds on ReadFile,
 * so a file that cannot be opened throws there too.
 */
#include "tools/contentgen/text_util.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace gen {

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters: std::tolower is undefined for negative values, which bytes above 127 can
    // be as plain char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An unchanged file is not touched and keeps its time stamp. The inner block closes the reader
// before the file is opened again and emptied.
void WriteFileIfChanged(const std::string& path, std::string_view bytes) {
    {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            const std::string old(std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>{});
            if (old == bytes) return;
        }
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::vector<std::vector<std::string>> ReadRecipeLines(const std::string& path) {
    std::istringstream in(ReadFile(path));
    std::vector<std::vector<std::string>> lines;
    std::string line;
    while (std::getline(in, line)) {
        // A "#" starts a comment anywhere in the line, even inside a word: "a 10#x" gives "a" and
        // "10".
        if (const auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::vector<std::string> fields;
        for (std::string w; words >> w;) fields.push_back(w);
        // Rows without words are left out, so callers can read the first field of any row
        // unchecked.
        if (!fields.empty()) lines.push_back(std::move(fields));
    }
    return lines;
}

}  // namespace gen
