// Named integers read from NAME=value text files, and a text cursor that draws
// lines one under another.
#pragma once

#include "platform/core/list.h"
#include "platform/core/string.h"

class TValue;
using TValueRef = plat::Ref<TValue>;

class TValue {
public:
    String name;
    int value = 0;

    static TValueRef Create(const String& name, int value);
    // Writes name=value to the console.
    int PrintValue();
};

class TValueList : public plat::TList<TValue> {
public:
    static plat::Ref<TValueList> Create(const String& file);
    int AddTValue(const TValueRef& value);
    TValueRef AddValue(const String& name, int value);
    // Counted from 0; the empty handle outside the list.
    TValueRef GetValueByIndex(int index);
    // The first entry of exactly that name (case matters), or the empty handle.
    TValueRef GetValueByName(const String& name);
    int PrintList();
    // Appends one entry per line of the file; a file that cannot be opened is fatal.
    int Read(const String& file);
};

class TTextCursor {
public:
    int x = 0;
    int y = 0;
    int linegap = 20;
    int Shadow = 0;

    int Init(int x, int y, int linegap);
    int NewLine();
    int Output(const String& text);
    int OutputNL(const String& text);
};
