// Internal to platform/io: the buffered file stream behind plain paths and saves.
#pragma once

#include <cstdio>
#include <string>

#include "platform/io/stream.h"

namespace plat::io_detail {

class FileStream : public Stream {
public:
    // Takes ownership of the FILE.
    FileStream(std::FILE* file, bool readable, bool writable);
    ~FileStream() override;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    size_t Read(void* buf, size_t n) override;
    // The same line as Stream's, taken from the C stream's buffer in one locked pass
    // rather than a read call a byte.
    String ReadLine() override;
    size_t Write(const void* buf, size_t n) override;
    bool Eof() override;
    int64_t Pos() override;
    int64_t Seek(int64_t pos) override;
    int64_t Size() override;
    bool Flush() override;
    bool Close() override;

protected:
    std::FILE* File() const { return file_; }
    // Flushes, and forces the bytes to the disk.
    bool Sync();
    // Closes the FILE; true when every write reached the file.
    bool CloseFile();

private:
    enum class Last { None, Read, Write };
    void Switch(Last next);

    std::FILE* file_;
    bool readable_, writable_;
    bool failed_ = false;  // a write was refused: Close reports it
    Last last_ = Last::None;
};

}  // namespace plat::io_detail
