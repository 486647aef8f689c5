/*
 * Loads the text tables and checks that the texts needed by fixed key are there. MakeTextClass
 * creates each table through Create, which calls Read; Read takes the bytes from the archive or
 * the disk, decodes them and has ReadText fill the table. FirstLackedGameText walks a built-in key
 * list and needs MakeTextClass to have run, since a null table counts as lacking its texts.
 */
#include "studio/game_text.h"

#include <string_view>

#include "framework/errors.h"
#include "framework/game.h"
#include "framework/game_text.h"
#include "platform/core/string_util.h"
#include "platform/io/stream.h"
#include "resources/pak_manager.h"

std::shared_ptr<QMGameText> GameText;
std::shared_ptr<QMGameText> ComicStripText;
std::shared_ptr<QMGameText> TipsText;
std::shared_ptr<QMGameText> TutorialText;
std::shared_ptr<QMGameText> TrophyText;

std::shared_ptr<QMGameText> QMGameText::Create(const String& fileName, int fromArchive) {
    auto table = std::make_shared<QMGameText>();
    table->Read(fileName, fromArchive);
    return table;
}

int QMGameText::Read(const String& fileName, int fromArchive) {
    Clear();
    plat::Ref<plat::Stream> stream;
    if (fromArchive) {
        // No archive manager is treated like a missing file: both leave stream null and reach the
        // error.
        if (pakManager) stream = pakManager->GetStream(fileName);
        if (!stream) {
            ccRunTimeError(u"Could not read file '" + fileName + u"'", 1);
            return 0;
        }
    } else {
        stream = ccLoadFile(plat::Deref(Game).TextPath + fileName);
    }
    const auto bytes = stream->ReadRest();
    stream->Close();
    ReadText(plat::DecodeText(bytes), fileName);
    return 0;
}

void QMGameText::ReadText(const String& text, const String& fileName) {
    ccReadTextBlocks(*this, text, fileName);
}

std::vector<String> QMGameText::Find(const String& key) const {
    return ValueForKey(plat::Upper(key));
}

String QMGameText::FindString(const String& key) const {
    return plat::Join(Find(key), u"\r\n");
}

int MakeTextClass() {
    GameText = QMGameText::Create(u"game.txt", 1);
    ComicStripText = QMGameText::Create(u"comicstrip.txt", 1);
    TipsText = QMGameText::Create(u"tips.txt", 1);
    TutorialText = QMGameText::Create(u"tutorial.txt", 1);
    TrophyText = QMGameText::Create(u"trophy.txt", 1);
    return 0;
}

namespace {

// "<table file> <key>" lines; blank lines and lines that begin with "#" are comments.
constexpr std::string_view kRequiredKeys =
#include "studio/required_keys.inc"
    ;

// The pointer does not own the table and holds only until MakeTextClass replaces it. File names
// are compared exactly, with case, and an unknown one gives null.
const QMGameText* TextTableOfFile(const String& file) {
    const std::pair<const char16_t*, const std::shared_ptr<QMGameText>*> tables[] = {
        {u"game.txt", &GameText},
        {u"comicstrip.txt", &ComicStripText},
        {u"tips.txt", &TipsText},
        {u"tutorial.txt", &TutorialText},
        {u"trophy.txt", &TrophyText}};
    for (const auto& [name, table] : tables)
        if (file == name) return table->get();
    return nullptr;
}

}  // namespace

String LackedText(const QMGameText* table, const String& file, const String& key) {
    // A key whose value is one empty line joins to an empty string, so it counts as lacking.
    if (table && !table->FindString(key).empty()) return String();
    return u"The text table '" + file + u"' cannot be used: it has no text for '" + key + u"'";
}

String FirstLackedGameText() {
    for (String line : plat::Split(plat::FromUtf8(kRequiredKeys), u"\n")) {
        // With CR LF line ends the CR would otherwise stay on the key and the lookup would miss.
        if (!line.empty() && line.back() == u'\r') line.pop_back();
        if (line.empty() || line[0] == u'#') continue;
        // Only the first space separates, so "tips.txt TIP 1" gives the key "TIP 1", which may
        // itself hold spaces.
        const size_t space = line.find(u' ');
        if (space == String::npos) continue;
        const String file = line.substr(0, space);
        String problem = LackedText(TextTableOfFile(file), file, line.substr(space + 1));
        if (!problem.empty()) return problem;
    }
    return String();
}
