// A person drawn from one routine with their looks: the customers and the people of the comics.
#pragma once

#include <cairo.h>

#include "tools/contentgen/canvas.h"

namespace gen::art {

enum class Hair { Short, Long, Bun, Bald, Curly, Pigtails };
enum class Hat { None, Cap, Straw, Bonnet, Top, Beret };

struct Person {
    Rgb skin, hair, coat, hatColour;
    Hair hairStyle;
    Hat hat;
    bool beard, glasses, freckles;
    double width;  // face width factor
    Rgb ground;    // the portrait's backdrop
};

struct Mood {
    double smile = 0.4;  // 0 calm .. 1 beaming
    double arms = 0;     // 0 at the sides .. 1 raised in a cheer
    bool eyesShut = false;
};

// Draws the person with the head's centre at (cx, cy) and a head radius r; the body below
// reaches `bodyTo` (y) and is clipped by the picture.
void DrawPerson(cairo_t* cr, const Person& p, double cx, double cy, double r, double bodyTo,
                const Mood& m);

}  // namespace gen::art
