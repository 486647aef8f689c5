// The three-slot carry bar, as far as the play controller steps and draws it. Its slots
// and flights come with the carry bar itself; until then it is an empty bar.
#pragma once

#include <memory>

class TContainer {
public:
    virtual ~TContainer() = default;
    virtual int Init();
    virtual int Logic();
    virtual int Draw();
    // The first free slot, -1 when the bar is full.
    virtual int GetFreeItem();
};
using TContainerRef = std::shared_ptr<TContainer>;
