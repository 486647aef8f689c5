// The runtime's exceptions.
//
// The game's top-level handler tells two kinds of thrown objects apart: a run-time
// error, whose message it shows (after its "(DebugInt) " breadcrumb), and any other
// thrown object, which it shows by its text alone. Both derive from ThrownObject, so
// one catch clause takes everything the game throws; RuntimeError also derives from
// std::exception so library code that only knows the standard base reports it too.
#pragma once

#include <exception>
#include <string>

#include "platform/core/string.h"

namespace plat {

// Anything the game throws. ToString is the text a handler shows.
class ThrownObject {
public:
    virtual ~ThrownObject() = default;
    virtual String ToString() const = 0;
};

// A thrown object that is nothing but its text (the runtime lets code throw a string).
class ThrownText : public ThrownObject {
public:
    explicit ThrownText(String text) : text_(std::move(text)) {}
    String ToString() const override { return text_; }

private:
    String text_;
};

// The runtime-error kind: fatal messages raised by the game and errors of the runtime
// itself (using a null object, reading past the end of a stream).
class RuntimeError : public ThrownObject, public std::exception {
public:
    explicit RuntimeError(String message);
    const String& Message() const { return message_; }
    String ToString() const override { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    String message_;
    std::string utf8_;
};

// Use of a missing object (an empty handle) where the runtime needs one.
class NullObjectError : public RuntimeError {
public:
    NullObjectError();
};

// A read that needs more bytes than the stream has left. Several loaders rely on it to
// stop at a truncated file.
class StreamReadError : public RuntimeError {
public:
    StreamReadError();
};

// A write the stream could not take whole (disk full, closed stream).
class StreamWriteError : public RuntimeError {
public:
    StreamWriteError();
};

}  // namespace plat
