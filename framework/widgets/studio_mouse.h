// The studio's mouse: the pointer position copied from Game.Mouse once per logic tick.
// The hint pop-ups over buttons and areas test against it.
#pragma once

#include <memory>

class QMMouse {
public:
    virtual ~QMMouse() = default;
    int x = 0;
    int y = 0;
};

// The one studio mouse.
extern std::shared_ptr<QMMouse> kmouse;
