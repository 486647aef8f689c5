// Small text helpers of the generator.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gen {

std::string Lower(std::string_view s);
bool EndsWith(std::string_view s, std::string_view suffix);
bool StartsWith(std::string_view s, std::string_view prefix);
// Whole file as bytes-in-a-string; throws std::runtime_error when it cannot be read.
std::string ReadFile(const std::string& path);
// Writes the file only when its bytes differ, so unchanged outputs keep their times.
void WriteFileIfChanged(const std::string& path, std::string_view bytes);
// Lines of a recipe file without comments ("#" to the end) and blank lines, split at blanks.
std::vector<std::vector<std::string>> ReadRecipeLines(const std::string& path);

}  // namespace gen
