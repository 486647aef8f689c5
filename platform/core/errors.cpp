/*
 * Builds the runtime's exceptions, converting the message to UTF-8 up front because what() hands
 * out a pointer into that stored copy.
 */
#include "platform/core/errors.h"

namespace plat {

RuntimeError::RuntimeError(String message)
    : message_(std::move(message)), utf8_(ToUtf8(message_)) {}

NullObjectError::NullObjectError()
    : RuntimeError(S("Attempt to access field or method of Null object")) {}

StreamReadError::StreamReadError() : RuntimeError(S("Error reading from stream")) {}

StreamWriteError::StreamWriteError() : RuntimeError(S("Error writing to stream")) {}

}  // namespace plat
