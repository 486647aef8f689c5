// Translation of SDL's keys into the runtime's Windows-style virtual-key codes (0-255).
// Internal to the platform layer (and its tests).
#pragma once

#include <SDL.h>

namespace plat {

// The key code of an SDL key, or -1 for a key the runtime has no code for. The key
// symbol decides first, so that letters and punctuation follow the keyboard layout as
// virtual-key codes do; keys whose symbol has no code (letters of other alphabets on
// national layouts) fall back to the key's position.
int VirtualKeyFromSdl(SDL_Keycode sym, SDL_Scancode scancode);

// Key codes the table uses by name.
namespace vk {
constexpr int kBackspace = 8;
constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr int kLeftCommand = 91;  // the left Super (Windows, Command) key
constexpr int kLeftControl = 162;
constexpr int kRightControl = 163;
}  // namespace vk

}  // namespace plat
