/*
 * Reads a whole file, decodes it and cuts it into blocks that go into the table under upper-cased
 * keys. Lookups upper-case their key as well, which is what makes them ignore case.
 */
#include "framework/game_text.h"

#include "framework/errors.h"
#include "framework/game.h"
#include "framework/sections.h"
#include "framework/string_helpers.h"
#include "platform/core/string_util.h"
#include "platform/io/stream.h"

void ccReadTextBlocks(TextTable& table, const String& text, const String& file) {
    const StringArray lines = ccSplitStringIntoLines(text);
    int index = 0;
    while (index < static_cast<int>(lines.size())) {
        ccTestSectionHeader(u"TEXT", lines[static_cast<size_t>(index)], file);
        ++index;
        // Nothing else in the loop moves index past the block's lines, so it relies on this call
        // to do so.
        StringArray block = ccLoadSectionArrayFromArray(lines, index);
        if (block.empty()) continue;
        // Taken before the erase, which destroys the first line and leaves only the text.
        const String key = plat::Upper(block.front());
        block.erase(block.begin());
        table.Insert(key, std::move(block));
    }
}

TGameTextRef TGameText::Create(const String& fileName) {
    auto table = std::make_shared<TGameText>();
    table->Read(fileName);
    return table;
}

int TGameText::Read(const String& fileName) {
    // Cleared before the file is opened, so a failed load leaves no old texts behind.
    Clear();
    const auto stream = ccLoadFile(plat::Deref(Game).TextPath + fileName);
    const auto bytes = stream->ReadRest();
    stream->Close();
    ccReadTextBlocks(*this, plat::DecodeText(bytes), fileName);
    return 0;
}

std::vector<String> TGameText::Find(const String& key) const {
    return ValueForKey(plat::Upper(key));
}

String TGameText::FindString(const String& key) const {
    return plat::Join(Find(key), u"\r\n");
}
