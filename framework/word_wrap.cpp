#include "framework/word_wrap.h"

#include "framework/bitmap_font.h"
#include "framework/text_drawing.h"
#include "platform/graphics/graphics.h"

namespace {

// Every run of blanks becomes a single blank. (A single pass of "two blanks into one"
// would leave two blanks of a run of three, and the empty word between them would cut
// the rest of the line off.)
String CollapseBlanks(const String& line) {
    String out;
    out.reserve(line.size());
    for (char16_t c : line) {
        if (c == u' ' && !out.empty() && out.back() == u' ') continue;
        out += c;
    }
    return out;
}

// Splits at the first blank: the text before it, and the rest after it.
String TakeWord(String& rest) {
    const size_t blank = rest.find(u' ');
    String word = rest.substr(0, blank);
    rest = blank == String::npos ? String() : rest.substr(blank + 1);
    return word;
}

float Measure(const String& text, const TBitmapFont* font) {
    if (font) return static_cast<float>(font->StringWidth(text));
    return static_cast<float>(plat::TextWidth(text));
}

// Wraps one input line onto the output; `width` is asked again after every output line.
template <typename WidthNow, typename Emit>
void WrapLine(const String& input, const TBitmapFont* font, float scale, WidthNow&& widthNow,
              Emit&& emit) {
    if (input.empty()) {
        emit(String());
        return;
    }
    String rest = CollapseBlanks(input);
    String current = TakeWord(rest);
    while (!rest.empty()) {
        String word = TakeWord(rest);
        String candidate = current + u' ' + word;
        if (Measure(candidate, font) * scale <= static_cast<float>(widthNow())) {
            current = std::move(candidate);
        } else {
            emit(std::move(current));
            current = std::move(word);
        }
    }
    emit(std::move(current));
}

}  // namespace

StringArray ccWordWrapArray(const StringArray& lines, int width, const TBitmapFont* font,
                            float scale) {
    StringArray out;
    for (const String& line : lines)
        WrapLine(
            line, font, scale, [&] { return width; },
            [&](String text) { out.push_back(std::move(text)); });
    return out;
}

StringArray ccWordWrapArraySpecial(const StringArray& lines, int firstWidth, int secondWidth,
                                   int switchLine, const TBitmapFont* font, float scale) {
    StringArray out;
    int width = firstWidth;
    for (const String& line : lines)
        WrapLine(
            line, font, scale, [&] { return width; },
            [&](String text) {
                out.push_back(std::move(text));
                if (static_cast<int>(out.size()) == switchLine - 1) width = secondWidth;
            });
    return out;
}

int ccShadowTextWrapped(float x, float y, const StringArray& lines, int centre, int lineHeight) {
    if (lineHeight == 0) lineHeight = plat::TextHeight(u"ABCXYZ");
    for (const String& line : lines) {
        ccShadowText(x, y, line, centre);
        y += static_cast<float>(lineHeight);
    }
    return 0;
}
