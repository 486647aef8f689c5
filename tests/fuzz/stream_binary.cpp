// Binary reads as the loaders make them: a file is a run of numbers, strings whose
// length comes from the file, seeks to offsets from the file and lines, read until the
// file ends (StreamReadError). The input plans its own reads: each step takes an
// operation byte from the stream and then does that read.
//
// The same plan runs over a memory bank and over a real file opened through the
// "littleendian::" chain: both must give the same values and end at the same step.
#include <cstring>
#include <string>
#include <vector>

#include "platform/io/bank.h"
#include "platform/io/stream.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Seeks back can repeat a plan for ever; a real loader makes a few hundred reads.
constexpr int kMaxSteps = 256;

struct Outcome {
    std::vector<uint64_t> values;
    bool endedByError = false;
};

uint64_t Hash(const String& s) {
    uint64_t h = 1469598103934665603ull;
    for (char16_t c : s) h = (h ^ c) * 1099511628211ull;
    return h ^ s.size();
}

template <typename T>
uint64_t BitsOf(T v) {
    uint64_t out = 0;
    std::memcpy(&out, &v, sizeof v);
    return out;
}

void CheckEightBitLine(const String& line) {
    for (char16_t c : line) FUZZ_CHECK(c != u'\n' && c != u'\r' && c != 0 && c < 256);
}

Outcome RunPlan(plat::Stream& s) {
    Outcome out;
    const int64_t size = s.Size();
    auto step = [&] {
        switch (s.ReadByte() % 10) {
            case 0:
                out.values.push_back(s.ReadByte());
                break;
            case 1:
                out.values.push_back(s.ReadShort());
                break;
            case 2:
                out.values.push_back(static_cast<uint32_t>(s.ReadInt()));
                break;
            case 3:
                out.values.push_back(static_cast<uint64_t>(s.ReadLong()));
                break;
            case 4:
                out.values.push_back(BitsOf(s.ReadFloat()));
                break;
            case 5:
                out.values.push_back(BitsOf(s.ReadDouble()));
                break;
            case 6: {
                // A length straight from the file: negative ones turn huge.
                const auto n = static_cast<size_t>(static_cast<int64_t>(s.ReadInt()));
                const String text = s.ReadString(n);
                FUZZ_CHECK(text.size() == n);
                out.values.push_back(Hash(text));
                break;
            }
            case 7: {
                const String line = s.ReadLine();
                CheckEightBitLine(line);
                out.values.push_back(Hash(line));
                break;
            }
            case 8: {
                const int32_t to = s.ReadInt();
                const int64_t at = s.Seek(to);
                // Streams agree inside the file; past its end a file may stand there.
                if (to <= size) FUZZ_CHECK(at == (to < 0 ? 0 : to));
                out.values.push_back(static_cast<uint64_t>(s.Pos() > size ? size : s.Pos()));
                break;
            }
            case 9: {
                uint8_t buf[256];
                const size_t n = s.ReadByte();
                s.ReadBytes(buf, n);
                uint64_t h = n;
                for (size_t i = 0; i < n; ++i) h = h * 31 + buf[i];
                out.values.push_back(h);
                break;
            }
        }
        const int64_t pos = s.Pos();
        FUZZ_CHECK(pos >= 0);
    };
    out.endedByError = !fuzz::ReaderMayFail([&] {
        for (int i = 0; i < kMaxSteps; ++i) step();
    });
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::UseNullPlatform();
    auto bank = std::make_shared<plat::Bank>(std::vector<uint8_t>(data, data + size));
    plat::Ref<plat::Stream> memory = plat::OpenBankStream(bank);
    const Outcome fromMemory = RunPlan(*memory);

    static const fuzz::ScratchFolder scratch;
    const std::string path = scratch.Write("input.bin", data, size);
    plat::Ref<plat::Stream> file =
        plat::ReadStream(plat::S("littleendian::") + plat::FromUtf8(path));
    FUZZ_CHECK(file != nullptr);
    FUZZ_CHECK(file->Size() == static_cast<int64_t>(size));
    const Outcome fromFile = RunPlan(*file);
    FUZZ_CHECK(fromFile.values == fromMemory.values);
    FUZZ_CHECK(fromFile.endedByError == fromMemory.endedByError);

    // Whatever was read, the rest of a fresh stream is the whole file.
    file->Seek(0);
    FUZZ_CHECK(file->ReadRest() == std::vector<uint8_t>(data, data + size));
    FUZZ_CHECK(file->Eof());
    file->Close();
    return 0;
}
