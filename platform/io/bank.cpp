/*
 * Gives a shared Bank the Stream interface, copying bytes at a position kept by each stream. The
 * bank's size is asked anew whenever it is needed, so streams over one bank see each other's
 * writes and growth.
 */
#include "platform/io/bank.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace plat {

namespace {

class BankStream : public Stream {
public:
    explicit BankStream(Ref<Bank> bank) : bank_(std::move(bank)) {}

    size_t Read(void* buf, size_t n) override {
        if (!bank_ || pos_ >= bank_->Size()) return 0;
        // At position 6 of a 10-byte bank, a request for 8 copies 4.
        n = std::min(n, bank_->Size() - pos_);
        std::memcpy(buf, bank_->Data() + pos_, n);
        pos_ += n;
        return n;
    }
    size_t Write(const void* buf, size_t n) override {
        if (!bank_ || n == 0) return 0;
        // A sum that wrapped would look small, skip the resize and let the copy run past the end.
        if (n > std::numeric_limits<size_t>::max() - pos_) return 0;
        if (pos_ + n > bank_->Size()) bank_->Resize(pos_ + n);
        // Data() is asked after Resize, which may move the bytes.
        std::memcpy(bank_->Data() + pos_, buf, n);
        pos_ += n;
        return n;
    }
    bool Eof() override { return !bank_ || pos_ >= bank_->Size(); }
    int64_t Pos() override { return static_cast<int64_t>(pos_); }
    int64_t Seek(int64_t pos) override {
        if (!bank_) return -1;
        // Clamped to the bank: an offset read from a broken file cannot make a later
        // write grow the bank to a huge size.
        pos_ = pos < 0 ? 0 : std::min(static_cast<size_t>(pos), bank_->Size());
        return Pos();
    }
    int64_t Size() override { return bank_ ? static_cast<int64_t>(bank_->Size()) : 0; }
    bool Close() override {
        bank_.reset();
        return true;
    }

private:
    Ref<Bank> bank_;
    size_t pos_ = 0;
};

}  // namespace

Ref<Stream> OpenBankStream(Ref<Bank> bank) {
    if (!bank) return nullptr;
    return std::make_shared<BankStream>(std::move(bank));
}

}  // namespace plat
