// The story comics' scripts ("comic" + n + ".dat" in the archive; docs/comic-scripts.md
// describes the format): the reader that turns a script's bytes into its commands, and
// the check that everything a script names exists. The reader takes nothing but the
// bytes, so that a broken file can only ever give an error naming its line.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/string.h"

enum class ComicOp {
    Scene,   // the background, and how far it pans over how many ticks
    Figure,  // a figure (or any picture) put on the scene under a name
    Pose,    // a figure's picture (and mouth) changed
    Move,    // a figure glides to a point over a time
    Hide,    // a figure taken off the scene
    Talk,    // a talk bubble: the comic waits for it
    Sound,   // a sound played once, looped, or its loop stopped
    Bird,    // a bird flies from one point to another
    Fight,   // the cartoon fight's dust cloud at a point for a time
    Wait,    // the comic waits a time (a click cuts it short)
    Bands,   // the fade bands at the top and bottom slide in or out
    End,     // the comic ends
};

// The sides a talk bubble's arrow can point from.
enum class ComicArrow { None, Left, Right };

enum class ComicSoundMode { Once, Loop, Stop };

struct ComicCommand {
    ComicOp op = ComicOp::End;
    int line = 0;  // 1-based, for messages
    // The figure the command is about (Figure, Pose, Move, Hide, Talk).
    String figure;
    // The background, the figure's picture, the sound or the bubble's text key.
    String name;
    // The open mouth laid over the figure while it talks, and where (pixels from the
    // figure's centre); empty: the figure has no mouth.
    String mouth;
    int mouthX = 0, mouthY = 0;
    // The bubble's voice, a file name below the speech folder; empty: a silent bubble.
    String voice;
    // A point (the figure's centre, the bubble's centre, the fight, the bird's start).
    int x = 0, y = 0;
    // A second point (the bird's end) or the scene's pan (x2 pixels).
    int x2 = 0, y2 = 0;
    // Logic ticks (200 a second).
    int ticks = 0;
    ComicArrow arrow = ComicArrow::None;
    ComicSoundMode sound = ComicSoundMode::Once;
    // Bands: 1 in, 0 out.
    int in = 0;
};

struct ComicScript {
    std::vector<ComicCommand> commands;
    // The names the script gives its figures, in order of their first Figure.
    std::vector<String> figures;
};

// Limits of a script, checked as it is read.
inline constexpr int kComicMaxLines = 2000;
inline constexpr int kComicMaxFigures = 16;
inline constexpr int kComicMaxTicks = 60000;  // five minutes
inline constexpr int kComicMinCoord = -2048;
inline constexpr int kComicMaxCoord = 4096;
inline constexpr int kComicMaxName = 64;

// The script's version line.
inline constexpr const char16_t* kComicScriptVersion = u"COMIC1";

// Reads a script. On failure returns nothing and sets error to "line N: what is wrong"
// (N 0 for the file as a whole).
std::optional<ComicScript> ParseComicScript(std::span<const uint8_t> bytes, String& error);

// What a script may name, as the game has it.
struct ComicNames {
    std::function<bool(const String&)> picture;
    std::function<bool(const String&)> sound;
    std::function<bool(const String&)> text;
    std::function<bool(const String&)> voice;
};

// Empty when every picture, sound, text key and voice the script names exists; else
// "line N: ..." for the first that does not.
String CheckComicNames(const ComicScript& script, const ComicNames& names);

// The script's file name in the archive: "comic" + n + ".dat".
String ComicScriptName(int n);
