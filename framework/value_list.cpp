/*
 * Loads named integers from a text file into a list, finds them by position or name, and draws
 * lines of text downward from a cursor. Creating a list reads its file at once: each line is split
 * into a name and a number and appended as a new entry. Lookups walk from the head on each call.
 */
#include "framework/value_list.h"

#include "framework/errors.h"
#include "framework/string_helpers.h"
#include "framework/text_drawing.h"
#include "platform/core/string_util.h"
#include "platform/system/system_services.h"

TValueRef TValue::Create(const String& name, int value) {
    auto v = plat::New<TValue>();
    v->name = name;
    v->value = value;
    return v;
}

int TValue::PrintValue() {
    plat::PrintLine(name + u"=" + plat::IntToString(value));
    return 0;
}

plat::Ref<TValueList> TValueList::Create(const String& file) {
    auto list = plat::New<TValueList>();
    list->Read(file);
    return list;
}

int TValueList::AddTValue(const TValueRef& value) {
    AddLast(value);
    return 0;
}

TValueRef TValueList::AddValue(const String& name, int value) {
    auto v = TValue::Create(name, value);
    AddLast(v);
    return v;
}

// Null handles are passed over without being counted: in a list of A, null, B, index 1 gives B.
TValueRef TValueList::GetValueByIndex(int index) {
    if (index < 0) return nullptr;
    int i = 0;
    for (const auto& v : *this) {
        if (!v) continue;
        if (i++ == index) return v;
    }
    return nullptr;
}

TValueRef TValueList::GetValueByName(const String& name) {
    for (const auto& v : *this) {
        if (v && v->name == name) return v;
    }
    return nullptr;
}

int TValueList::PrintList() {
    for (const auto& v : *this) {
        if (v) v->PrintValue();
    }
    return 0;
}

// Entries go after those already held and duplicates are kept, so when two files share a name,
// GetValueByName finds the value read first.
int TValueList::Read(const String& file) {
    auto in = ccLoadFile(file);
    while (!in->Eof()) {
        const String line = in->ReadLine();
        AddValue(ccIniFirstString(line), plat::StringToInt(ccIniLastString(line)));
    }
    in->Close();
    return 0;
}

int TTextCursor::Init(int px, int py, int gap) {
    x = px;
    y = py;
    linegap = gap;
    return 0;
}

int TTextCursor::NewLine() {
    y += linegap;
    return 0;
}

int TTextCursor::Output(const String& text) {
    return ccDrawText(text, static_cast<float>(x), static_cast<float>(y), Shadow, 0);
}

// The result is NewLine's 0, not what Output returned.
int TTextCursor::OutputNL(const String& text) {
    Output(text);
    return NewLine();
}
