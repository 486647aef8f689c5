// Memory banks: resizable byte buffers, and streams over them, each with its own
// position. A bank stream reads within the bank's size and grows the bank when it
// writes past the end, so a bank also collects bytes for a save.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/object.h"
#include "platform/io/stream.h"

namespace plat {

class Bank {
public:
    Bank() = default;
    explicit Bank(size_t size) : bytes_(size, 0) {}
    explicit Bank(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

    size_t Size() const { return bytes_.size(); }
    // New bytes are 0; shrinking cuts the end.
    void Resize(size_t size) { bytes_.resize(size, 0); }
    uint8_t* Data() { return bytes_.data(); }
    const uint8_t* Data() const { return bytes_.data(); }
    std::span<const uint8_t> Bytes() const { return bytes_; }

    // Single bytes by offset; out of range reads 0 and writes nothing.
    uint8_t PeekByte(size_t offset) const { return offset < bytes_.size() ? bytes_[offset] : 0; }
    void PokeByte(size_t offset, uint8_t v) {
        if (offset < bytes_.size()) bytes_[offset] = v;
    }

private:
    std::vector<uint8_t> bytes_;
};

// A stream over a bank, starting at position 0. It keeps the bank alive.
Ref<Stream> OpenBankStream(Ref<Bank> bank);

}  // namespace plat
