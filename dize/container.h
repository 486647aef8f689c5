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
    // 1 when a slot holds that content at rest (10 a water bucket, 11 a broom).
    virtual int HasBoxWithContents(int) { return 0; }
    // The slot of an empty crate at rest, -1 when there is none.
    virtual int GetEmptyBox() { return -1; }
};
using TContainerRef = std::shared_ptr<TContainer>;
