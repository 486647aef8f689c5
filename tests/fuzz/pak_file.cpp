// Resource archives as the catalogue opens them: the magic and version, then the items
// of version 1.0 or the inflated item table of version 1.1 and the items after it. An
// archive either reads whole, every item within the size limit, or is refused with the
// archive's own RuntimeError (StreamReadError at a cut end).
#include "resources/pak_file.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::UseNullPlatform();
    auto bank = plat::New<plat::Bank>(std::vector<uint8_t>(data, data + size));
    plat::Ref<plat::Stream> stream = plat::OpenBankStream(bank);
    TPakFile pak;
    fuzz::ReaderMayFail([&] {
        pak.ReadFromStream(*stream);
        size_t total = 0;
        for (const auto& item : pak.Items) {
            FUZZ_CHECK(item && item->Data);
            total += item->Data->Size();
            // What the loaders ask of items that are texts and streams.
            (void)item->GetText();
            plat::Ref<plat::Stream> s = item->GetStream();
            FUZZ_CHECK(s->Size() == static_cast<int64_t>(item->Data->Size()));
        }
        FUZZ_CHECK(total <= kPakMaxTotalBytes);
    });
    return 0;
}
