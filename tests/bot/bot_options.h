// The scripted player's command-line values, read exactly: a value that is not wholly
// what its option takes is refused (nothing), never read in part ("2.5" is not level 2).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bot {

// A whole number, the whole of the text.
std::optional<int> WholeNumber(std::string_view text);
// A level as the report writes it, "2.5", or as chapter * 10 + level, "25"; chapter 1-8,
// level 1-5. The value is chapter * 10 + level.
std::optional<int> LevelOption(std::string_view text);
// A share from 0 to 1, the whole of the text.
std::optional<double> ShareOption(const std::string& text);

}  // namespace bot
