/*
 * Edits one line of text a key at a time and draws it with a cursor and a dot for each free place.
 * Init or Reset opens the input and sets Game->BlockKeys; Manage then takes one character per call
 * until Enter or Escape leads to Finish, which clears that flag. CurrentChar stays one above the
 * text's length, so typing and deleting happen at the end. A rejected key is turned into 0 and
 * falls through the later tests.
 */
#include "framework/widgets/text_input.h"

#include "framework/game.h"
#include "framework/input_layer.h"
#include "framework/logic_clock.h"
#include "framework/text_drawing.h"
#include "framework/widgets/widget_sound.h"
#include "platform/core/string_util.h"

namespace {
constexpr int kBackspace = 8;
}

TTextInput::TTextInput()
    : TextCol(TColor::Create(0, 0, 0, 1.0f)),
      TextShadow(TShadow::Create(1.0f, 1.0f, 0.5f)),
      DotCol(TColor::Create(0, 0, 0, 1.0f)),
      CursorCol(TColor::Create(0, 0, 0, 1.0f)) {}

int TTextInput::Init(const plat::ImageFontPtr& font, const String& text, int px, int py,
                     const TBitmapFontRef& bitmapFont) {
    Font = font;
    Text = text;
    BitmapFont = bitmapFont;
    // The place the next character will take: "abc" gives 4, an empty text 1.
    CurrentChar = static_cast<int>(text.size()) + 1;
    X = px;
    Y = py;
    TextCol->Set(255, 255, 255, 1.0f);
    DotCol->Set(150, 150, 150, 1.0f);
    CursorCol->Set(0, 255, 255, 1.0f);
    SetCursorFlashSpeed(250);
    return Reset();
}

int TTextInput::Reset() {
    Active = 1;
    Done = 0;
    Game->BlockKeys = 1;
    return FlushKeys();
}

// The time is one phase, so 250 ms means lit for 250 and dark for 250. The cursor starts lit.
int TTextInput::SetCursorFlashSpeed(int ms) {
    CursorFlashSpeed = static_cast<int>(Game->CalcAnimLength(ms));
    CursorFlashCounter = 0;
    CursorOn = 1;
    return 0;
}

int TTextInput::Manage() {
    if (Active == 0) return 0;
    int c = GetChar();
    // Banned means banned: Enter, Escape and Backspace too when they are listed.
    if (c > 0 && c <= 0xffff && BannedChars.find(static_cast<char16_t>(c)) != String::npos) c = 0;
    // With "abc" CurrentChar drops from 4 to 3 and the first 2 characters remain. This runs before
    // the digit filter, which would discard the key.
    if (c == kBackspace) {
        if (CurrentChar > 1) {
            --CurrentChar;
            PlayTypingSound();
        }
        Text = plat::Left(Text, CurrentChar - 1);
    }
    // Enter is exempt because a number could not be confirmed otherwise. Escape is dropped along
    // with the other keys.
    if (NumbersOnly && c != KEY_ENTER && (c < '0' || c > '9')) c = 0;
    // Control keys are not offered to the callback, so it cannot block Enter or Escape.
    if (c >= 32 && c <= 0xffff && AcceptCharFunc && AcceptCharFunc(static_cast<char16_t>(c)) == 0)
        c = 0;
    // At a MaxLength of 8, CurrentChar 8 means seven characters are present and the eighth still
    // fits; at 9 the text is full.
    if (c >= 32 && (c <= 126 || AllowExtendedChars == 1) && CurrentChar <= MaxLength) {
        char16_t ch = static_cast<char16_t>(c);
        // Measured with the candidate appended, before Text changes. A MaxPixelWidth of 0 sets no
        // limit.
        if (MaxPixelWidth == 0 || GetWidth(String(1, ch)) <= MaxPixelWidth) {
            if (UppercaseFirstCharAsTyped && CurrentChar == 1) ch = plat::UpperChar(ch);
            Text += ch;
            ++CurrentChar;
            PlayTypingSound();
        }
    }
    if (c == KEY_ENTER) {
        if (PlayTypingSoundOnEnter) PlayTypingSound();
        // Blanks alone count as empty here, but an accepted text keeps its blanks. A refused Enter
        // leaves the input open.
        if (AllowNull || !plat::Trim(Text).empty()) {
            Finish();
            return 1;
        }
        ccFlushAll();
    } else if (c == KEY_ESCAPE && AllowEscToAbort) {
        // Without this option Text keeps what was typed up to the Escape, so a caller that wants
        // the earlier text back must have saved it.
        if (ClearTextOnEscape) {
            Text.clear();
            CurrentChar = 1;
        }
        Finish();
        return -1;
    }
    CursorFlashCounter += Delta;
    if (CursorFlashCounter >= static_cast<float>(CursorFlashSpeed)) {
        CursorOn = CursorOn ? 0 : 1;
        CursorFlashCounter = 0;
    }
    return 0;
}

int TTextInput::PlayTypingSound() {
    if (TypingSound) PlayPooledSound(TypingSound);
    return 0;
}

int TTextInput::MakeCharsFileNameSafe() {
    BannedChars = u"\"|*\\/:;~?<>,+=%";
    return 0;
}

// With Active at 0 later Manage calls return 0, so the result 1 or -1 is reported once per
// opening.
int TTextInput::Finish() {
    Active = 0;
    Done = 1;
    Game->BlockKeys = 0;
    return ccFlushAll();
}

float TTextInput::Width(const String& text) {
    if (BitmapFont) return static_cast<float>(BitmapFont->StringWidth(text));
    // TextWidth takes no font argument, so the font is selected first, and it stays selected
    // afterwards.
    plat::SetImageFont(Font);
    return static_cast<float>(plat::TextWidth(text));
}

int TTextInput::GetWidth(const String& more) {
    return static_cast<int>(Width(Text + more));
}

void TTextInput::DrawPiece(const String& text, float px, float py, const TColorRef& color) {
    color->Apply();
    if (TextShadow) {
        TextShadow->ApplyToText();
        ccTextAlpha = color->Alpha;
        if (BitmapFont)
            BitmapFont->DrawAlignedWithShadow(text, px, py, 0, 0, 0);
        else
            ccDrawText(text, px, py, 1, 0);
    } else if (BitmapFont) {
        BitmapFont->DrawAligned(text, px, py, 0, 0, 0, 0);
    } else {
        ccDrawText(text, px, py, 0, 0);
    }
}

int TTextInput::Draw() {
    if (Active == 0 && ForceDraw == 0) return 0;
    // Adopts the font selected at this moment, so the caller selects it before drawing; later
    // width checks in Manage measure with it too.
    if (!BitmapFont) Font = plat::GetImageFont();
    const float px = static_cast<float>(X) + OffsetX, py = static_cast<float>(Y) + OffsetY;
    DrawPiece(Text, px, py, TextCol);
    float cx = px + Width(Text);
    const int length = static_cast<int>(Text.size());
    // The underscore takes up one place in both phases, so the dots stay put.
    const bool cursorPlace = DrawUnderscore && length < MaxLength;
    if (cursorPlace) {
        if (CursorOn) DrawPiece(u"_", cx, py + static_cast<float>(CursorYOffset), CursorCol);
        cx += Width(u"_");
    }
    if (DrawDots) {
        // A MaxLength of 10 with 4 characters typed leaves one place for the underscore and 5
        // dots. When the text is full neither is drawn.
        const int dots = MaxLength - length - (cursorPlace ? 1 : 0);
        if (dots > 0) DrawPiece(String(static_cast<size_t>(dots), u'.'), cx, py, DotCol);
    }
    return TextCol->Restore();
}
