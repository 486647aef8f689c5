// Text tables as the start-up makes them: the archive manager's item through
// QMGameText::Create, its encoding chosen by byte-order mark, then the "[TEXT]" blocks.
// A table either loads or is refused with the fatal "[TEXT] header hot found in
// 'tips.txt'", which names the table; a loaded table finds each of its texts by key in
// any case, and no text holds a line that would have begun a new block.
#include "studio/game_text.h"
#include "framework/errors.h"
#include "platform/core/errors.h"
#include "platform/core/string_util.h"
#include "resources/pak_manager.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::UseNullPlatform();
    static const bool ready = [] {
        ccGraphicalErrors = 0;  // a fatal error throws, as once the game runs
        ccWriteErrors = 0;
        pakManager = plat::New<TPakFileManager>();
        return true;
    }();
    (void)ready;
    pakManager->Map.Clear();
    pakManager->Map.Insert(
        u"tips.txt", plat::New<TPakItem>(u"Tips.txt", 0, std::vector<uint8_t>(data, data + size)));
    // One input's alerts are not the next one's.
    if (plat::RecordingSystemServices* system = plat::RecordedSystem()) system->ClearRecord();
    try {
        const auto table = QMGameText::Create(u"tips.txt", 1);
        FUZZ_CHECK(table != nullptr);
        for (const auto& [key, lines] : *table) {
            FUZZ_CHECK(key == plat::Upper(key));
            FUZZ_CHECK(table->Find(plat::Lower(key)) == lines);
            for (const String& line : lines) FUZZ_CHECK(!plat::StartsWith(line, u"["));
            (void)table->FindString(key);
        }
    } catch (const plat::RuntimeError& e) {
        // The one refusal, naming the table.
        FUZZ_CHECK(e.Message() == u"[TEXT] header hot found in 'tips.txt'");
    }
    return 0;
}
