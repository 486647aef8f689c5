/*
 * Checks the translation of an SDL symbol and scancode pair into one virtual key code, by plain
 * calls with no window or event queue. One test walks a table of keys whose symbol and position
 * lead to the same code, one feeds pairs where the two disagree or give nothing, and one sweeps
 * the scancodes with an unknown symbol so that the position alone decides. The tests share only a
 * row type and constant data, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "platform/input/sdl_keys.h"

namespace plat {
namespace {

// One expected translation, with -1 for a key that has no code. Codes need not be unique: both
// Enter keys give 13, and right Alt gives 165 under either of its symbols.
struct KeyCase {
    SDL_Keycode sym;
    SDL_Scancode scancode;
    int code;
};

// US layout: the symbol and the position agree.
const KeyCase kUsKeys[] = {
    {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8},
    {SDLK_TAB, SDL_SCANCODE_TAB, 9},
    {SDLK_RETURN, SDL_SCANCODE_RETURN, 13},
    {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13},
    {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},
    {SDLK_SPACE, SDL_SCANCODE_SPACE, 32},
    {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 33},
    {SDLK_HOME, SDL_SCANCODE_HOME, 36},
    {SDLK_LEFT, SDL_SCANCODE_LEFT, 37},
    {SDLK_UP, SDL_SCANCODE_UP, 38},
    {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39},
    {SDLK_DOWN, SDL_SCANCODE_DOWN, 40},
    {SDLK_DELETE, SDL_SCANCODE_DELETE, 46},
    {SDLK_0, SDL_SCANCODE_0, 48},
    {SDLK_9, SDL_SCANCODE_9, 57},
    {SDLK_a, SDL_SCANCODE_A, 65},
    {SDLK_p, SDL_SCANCODE_P, 80},
    {SDLK_q, SDL_SCANCODE_Q, 81},
    {SDLK_z, SDL_SCANCODE_Z, 90},
    {SDLK_LGUI, SDL_SCANCODE_LGUI, 91},
    {SDLK_RGUI, SDL_SCANCODE_RGUI, 92},
    {SDLK_KP_0, SDL_SCANCODE_KP_0, 96},
    {SDLK_KP_9, SDL_SCANCODE_KP_9, 105},
    {SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, 106},
    {SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 107},
    {SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, 109},
    {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 110},
    {SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, 111},
    {SDLK_F1, SDL_SCANCODE_F1, 112},
    {SDLK_F5, SDL_SCANCODE_F5, 116},
    {SDLK_F12, SDL_SCANCODE_F12, 123},
    {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 160},
    {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 161},
    {SDLK_LCTRL, SDL_SCANCODE_LCTRL, 162},
    {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 163},
    {SDLK_LALT, SDL_SCANCODE_LALT, 164},
    {SDLK_RALT, SDL_SCANCODE_RALT, 165},
    {SDLK_MODE, SDL_SCANCODE_RALT, 165},
    {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 186},
    {SDLK_EQUALS, SDL_SCANCODE_EQUALS, 187},
    {SDLK_COMMA, SDL_SCANCODE_COMMA, 188},
    {SDLK_MINUS, SDL_SCANCODE_MINUS, 189},
    {SDLK_PERIOD, SDL_SCANCODE_PERIOD, 190},
    {SDLK_SLASH, SDL_SCANCODE_SLASH, 191},
    {SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, 192},
    {SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, 219},
    {SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, 220},
    {SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, 221},
    {SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, 222},
};

TEST(KeyTable, UsLayoutKeysGiveTheirVirtualKeyCodes) {
    for (const KeyCase& k : kUsKeys) {
        // A wrong row is recorded and the loop goes on, so one run reports every mismatch. The
        // message names the pair because the code cannot: 13 stands in two rows.
        EXPECT_EQ(VirtualKeyFromSdl(k.sym, k.scancode), k.code)
            << "symbol " << k.sym << " scancode " << k.scancode;
    }
}

// The first row tells the two sources apart: looking at the position first would give 81 for Q
// instead of 65.
TEST(KeyTable, SymbolDecidesAndPositionIsTheFallback) {
    const KeyCase cases[] = {
        // French layout: the key in the Q position types 'a' and is key A.
        {SDLK_a, SDL_SCANCODE_Q, 65},
        // French layout: the digit row types '&' unshifted; the position gives 1.
        {SDLK_AMPERSAND, SDL_SCANCODE_1, 49},
        // German layout: the key right of P types 'u' with umlaut.
        {0xFC, SDL_SCANCODE_LEFTBRACKET, 219},
        // Neither known: no code at all.
        {SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY, -1},
        {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, -1},
    };
    for (const KeyCase& k : cases) {
        EXPECT_EQ(VirtualKeyFromSdl(k.sym, k.scancode), k.code)
            << "symbol " << k.sym << " scancode " << k.scancode;
    }
}

TEST(KeyTable, EveryPositionGivesACodeInRangeOrNone) {
    for (int s = 0; s < SDL_NUM_SCANCODES; ++s) {
        const int code = VirtualKeyFromSdl(SDLK_UNKNOWN, static_cast<SDL_Scancode>(s));
        // Code that indexes a 256-entry table by key relies on this range, and has to sort out -1
        // before it does.
        EXPECT_TRUE(code == -1 || (code >= 0 && code <= 255)) << "scancode " << s;
    }
}

}  // namespace
}  // namespace plat
