// A single-line text entry: while active it takes the typed characters one per logic
// tick, filters them, appends them, removes the last one on Backspace, finishes on
// Enter and aborts on Escape. Drawn with a flashing underscore after the text and,
// optionally, a dot for every free place. Characters only come and go at the end.
#pragma once

#include <functional>
#include <memory>

#include "framework/bitmap_font.h"
#include "framework/records.h"
#include "platform/graphics/graphics.h"

class TGameSound;

class TTextInput;
using TTextInputRef = std::shared_ptr<TTextInput>;

class TTextInput {
public:
    TTextInput();
    virtual ~TTextInput() = default;

    String Text;
    int MaxLength = 10;
    // 0: no pixel limit.
    int MaxPixelWidth = 0;
    // The place of the next character: the length of Text + 1.
    int CurrentChar = 0;
    int Active = 0;
    int Done = 0;
    // Draw also while not active.
    int ForceDraw = 0;
    int X = 0, Y = 0;
    TColorRef TextCol;
    // None: the text is drawn without a shadow.
    TShadowRef TextShadow;
    TColorRef DotCol;
    TColorRef CursorCol;
    int CursorYOffset = 0;
    plat::ImageFontPtr Font;
    // Used instead of Font when set.
    TBitmapFontRef BitmapFont;
    int DrawDots = 0;
    int DrawUnderscore = 1;
    float CursorFlashCounter = 0;
    int CursorFlashSpeed = 0;
    int CursorOn = 1;
    int AllowEscToAbort = 1;
    // Enter finishes also on an empty or blank text.
    int AllowNull = 1;
    String BannedChars;
    // When set, a printable character it answers 0 for is not typed (the owner's fonts
    // may not draw it).
    std::function<int(char16_t)> AcceptCharFunc;
    // Exactly 1: codes 127 and above are taken.
    int AllowExtendedChars = 0;
    int NumbersOnly = 0;
    std::shared_ptr<TGameSound> TypingSound;
    int PlayTypingSoundOnEnter = 1;
    float OffsetX = 0, OffsetY = 0;
    int ClearTextOnEscape = 0;
    // A character typed into an empty field is upper-cased.
    int UppercaseFirstCharAsTyped = 0;

    // Sets fonts, text and position, the colours (white text, grey dots, cyan cursor),
    // the cursor flash of 250 ms, then opens the field (Reset).
    virtual int Init(const plat::ImageFontPtr& font, const String& text, int px, int py,
                     const TBitmapFontRef& bitmapFont);
    // Typing on, Game.BlockKeys 1, keys flushed so that nothing typed before arrives.
    virtual int Reset();
    virtual int SetCursorFlashSpeed(int ms);
    // 1 when Enter finished the entry, -1 when Escape aborted it, else 0.
    virtual int Manage();
    virtual int PlayTypingSound();
    // Bans the fifteen characters " | * \ / : ; ~ ? < > , + = %.
    virtual int MakeCharsFileNameSafe();
    // Typing off, Game.BlockKeys 0, keyboard and mouse input flushed.
    virtual int Finish();
    // The pixel width of Text followed by more, in the field's own font.
    virtual int GetWidth(const String& more);
    virtual int Draw();

private:
    void DrawPiece(const String& text, float px, float py, const TColorRef& color);
    float Width(const String& text);
};
