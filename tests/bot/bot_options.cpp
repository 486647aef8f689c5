/*
 * Turns option text into checked numbers: both level forms go through WholeNumber, and each parser
 * succeeds only when its conversion stopped at the text's end.
 */
#include "bot_options.h"

#include <charconv>
#include <cstdlib>

namespace bot {

std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts a leading number, so "1x" is caught by end alone and "99999999999" by ec.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return {};
    return value;
}

std::optional<int> LevelOption(std::string_view text) {
    int chapter = 0, level = 0;
    if (const size_t dot = text.find('.'); dot != std::string_view::npos) {
        const auto c = WholeNumber(text.substr(0, dot)), l = WholeNumber(text.substr(dot + 1));
        if (!c || !l) return {};
        chapter = *c;
        level = *l;
    } else if (const auto cl = WholeNumber(text)) {
        // "25" gives 2 and 5; "2" gives chapter 0, refused below.
        chapter = *cl / 10;
        level = *cl % 10;
    } else {
        return {};
    }
    if (chapter < 1 || chapter > 8 || level < 1 || level > 5) return {};
    return chapter * 10 + level;
}

std::optional<double> ShareOption(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Negating the range test also refuses "nan", whose comparisons are false.
    if (text.empty() || end != text.c_str() + text.size() || !(value >= 0 && value <= 1)) return {};
    return value;
}

}  // namespace bot
