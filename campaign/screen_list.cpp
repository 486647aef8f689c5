/*
 * Reads the campaign list from main.ini into an ordered list of entries, checks that list, and
 * steps the game through it. Loading comes first: SetNextScreen does nothing without a list, and
 * the two checks give the first problem they find as text, empty when there is none. SetNextScreen
 * moves the current entry to the previous one, then either starts a level in the play shell or
 * hands the entry to ChangeScreen, which reaches the other screens through the hooks in Screens.
 * The position itself is ScreenListIndex in the running game's progress, not a field of the list.
 */
#include "campaign/screen_list.h"

#include <limits>

#include "campaign/game_play.h"
#include "campaign/level_data.h"
#include "dize/game_progress.h"
#include "framework/errors.h"
#include "framework/fade.h"
#include "framework/game.h"
#include "platform/core/string_util.h"
#include "platform/system/system_services.h"
#include "resources/pak_manager.h"
#include "studio/startup_globals.h"
#include "studio/studio_text.h"

// One set of hooks shared by all lists; each use below tests its hook first, so an unset one is
// skipped.
CampaignScreens TScreenList::Screens;

int TCurrentScreen::Clear() {
    ScreenType = 0;
    ScreenValue.clear();
    Line = 0;
    return 0;
}

namespace {

const String kListVersion = u"V1";

TCurrentScreenRef MakeScreen(int type, const String& value, int line = 0) {
    auto entry = std::make_shared<TCurrentScreen>();
    entry->ScreenType = type;
    entry->ScreenValue = value;
    entry->Line = line;
    return entry;
}

// The entry a line of the list gives, or none for a line that is ignored.
TCurrentScreenRef ScreenOfLine(const String& line, int number) {
    const StringArray parts = zqSplitEqualSeperatedStringIntoLines(line);
    if (parts.empty()) return nullptr;
    const String key = plat::Upper(parts[0]);
    // A word without a value counts only when it is END, so a bare LEVEL gives no entry.
    if (parts.size() == 1) {
        return key == u"END" ? MakeScreen(TCurrentScreen::SCREENTYPE_END, String(), number)
                             : nullptr;
    }
    static const std::pair<const char16_t*, int> kKeys[] = {
        {u"LEVEL", TCurrentScreen::SCREENTYPE_LEVEL},
        {u"COMIC", TCurrentScreen::SCREENTYPE_COMIC},
        {u"MAP", TCurrentScreen::SCREENTYPE_MAP},
        {u"BONUS", TCurrentScreen::SCREENTYPE_BONUS}};
    for (const auto& [name, type] : kKeys) {
        if (key == name) return MakeScreen(type, parts[1], number);
    }
    return nullptr;
}

}  // namespace

int TScreenList::Clear() {
    // Emptied before it is let go, so another holder of the same list finds no entries in it
    // either.
    if (List) List->Clear();
    List.reset();
    ListVersion.clear();
    PreviousScreen.reset();
    CurrentScreen.reset();
    return 0;
}

int TScreenList::ReadList(plat::Stream& stream) {
    if (List) List->Clear();
    List = std::make_shared<plat::TList<TCurrentScreen>>();
    ListVersion = stream.ReadLine();
    // A wrong first line still answers 1 and leaves the list empty; CheckList is what reports it.
    if (ListVersion != kListVersion) return 1;
    List->AddLast(MakeScreen(TCurrentScreen::SCREENTYPE_VERSION, kListVersion, 1));
    for (int number = 2; !stream.Eof(); ++number) {
        if (auto entry = ScreenOfLine(stream.ReadLine(), number)) List->AddLast(entry);
    }
    return 1;
}

int TScreenList::LoadList() {
    auto stream = pakManager ? pakManager->GetStream(u"main.ini") : nullptr;
    if (!stream) {
        // The list is an archive item, looked for where the archives are.
        ccRunTimeError(u"Could not read file '" + ResourcesPath + u"main.ini'", 1);
        return 0;
    }
    ReadList(*stream);
    stream->Close();
    return 1;
}

namespace {

// What is wrong with a comic, map or bonus entry's number, empty when nothing is: it
// names one of those there are, so that the screen it opens has it.
String BadNumber(const TCurrentScreen& entry, const ScreenNumbers& numbers) {
    struct Kind {
        int type;
        const char16_t* key;
        const char16_t* what;
        int count;
    };
    const Kind kinds[] = {
        {TCurrentScreen::SCREENTYPE_COMIC, u"COMIC", u"comic", numbers.comics},
        {TCurrentScreen::SCREENTYPE_MAP, u"MAP", u"chapter map", numbers.maps},
        {TCurrentScreen::SCREENTYPE_BONUS, u"BONUS", u"bonus game", numbers.bonusGames},
    };
    for (const Kind& kind : kinds) {
        // Types outside the table, such as a level with its text value, fall through to the empty
        // answer.
        if (entry.ScreenType != kind.type) continue;
        const int number = plat::StringToInt(entry.ScreenValue);
        if (number >= 1 && number <= kind.count) return String();
        return u"line " + plat::IntToString(entry.Line) + u": " + kind.key + u"=" +
               entry.ScreenValue.substr(0, 40) + u" is not a " + kind.what + u" from 1 to " +
               plat::IntToString(kind.count);
    }
    return String();
}

}  // namespace

String TScreenList::CheckList(const ScreenNumbers& numbers) const {
    if (ListVersion != kListVersion || !List || List->Count() == 0)
        return u"its first line is not \"V1\"";
    // The END entry puts the running game at index 6, which exists only with at least seven
    // entries, the V1 entry counted.
    if (List->Count() < 7)
        return u"it holds " + plat::IntToString(static_cast<int64_t>(List->Count())) +
               u" entries, fewer than 7";
    bool level = false;
    for (size_t i = 0; i < List->Count(); ++i) {
        const TCurrentScreenRef entry = List->ValueAtIndex(i);
        if (!entry) continue;
        if (entry->ScreenType == TCurrentScreen::SCREENTYPE_LEVEL) level = true;
        if (String bad = BadNumber(*entry, numbers); !bad.empty()) return bad;
    }
    if (!level) return u"it holds no level";
    // Stepping past the last entry would find nothing to show, so the list has to close with END.
    // The count test above keeps the subtraction from wrapping.
    const TCurrentScreenRef last = List->ValueAtIndex(List->Count() - 1);
    if (!last || last->ScreenType != TCurrentScreen::SCREENTYPE_END)
        return u"its last entry is not END";
    return String();
}

String TScreenList::CheckLevelFiles(
    const std::function<bool(const String& item)>& inArchive) const {
    if (!List) return String();
    for (const auto& entry : *List) {
        if (!entry || entry->ScreenType != TCurrentScreen::SCREENTYPE_LEVEL) continue;
        // A level has a file for each campaign mode, and the first one missing ends the search.
        for (const int mode : TLevelData::kCampaignModes) {
            const String file = TLevelData::LevelFileName(entry->ScreenValue, mode) + u".ini";
            if (inArchive(file)) continue;
            return u"line " + plat::IntToString(entry->Line) + u": LEVEL=" +
                   entry->ScreenValue.substr(0, 40) + u" names the level file '" +
                   file.substr(0, 44) + u"', which the archive does not hold";
        }
    }
    return String();
}

void TScreenList::NoEntryAt(int index) {
    plat::PrintLine(u"The campaign list has no entry " + plat::IntToString(index) +
                    u": back to the title screen");
    // Called directly, so neither the current and previous entries nor the campaign index change.
    ChangeScreen(TCurrentScreen::SCREENTYPE_END, 0, 0);
}

int TScreenList::SetNextScreen(int index) {
    if (!List) return 0;
    // The sign is tested first, since a negative index cast to size_t would become a huge number.
    if (index < 0 || static_cast<size_t>(index) >= List->Count()) {
        // The game stays where it stood, so that nothing of it is lost.
        NoEntryAt(index);
        return 0;
    }
    TCurrentScreenRef entry = List->ValueAtIndex(index);
    if (!entry) return 0;
    TGameProgress* progress = TGameProgress::Running();
    if (entry->ScreenType == TCurrentScreen::SCREENTYPE_VERSION) {
        // Counts on index being the running game's campaign index, as the shell passes.
        // Without a running game there is no index to raise, and nothing to switch; a
        // damaged index at the largest number cannot be raised either.
        if (!progress || progress->ScreenListIndex == std::numeric_limits<int>::max()) return 0;
        // A new game at index 0 meets the V1 entry, goes to 1 and opens the entry there. V1 never
        // becomes the current screen, and the recursion ends because ReadList adds just one such
        // entry.
        progress->ScreenListIndex += 1;
        SetNextScreen(progress->ScreenListIndex);
        return 0;
    }
    // Has to come before ChangeScreen, which looks at PreviousScreen to tell whether a level is
    // being left.
    PreviousScreen = CurrentScreen;
    CurrentScreen = entry;
    const int number = plat::StringToInt(entry->ScreenValue);
    switch (entry->ScreenType) {
        case TCurrentScreen::SCREENTYPE_LEVEL:
            if (gameplay) {
                // A level runs inside the play shell, so only the shell's state changes and no
                // screen switch is started.
                gameplay->gameState = TGamePlay::GameStateBeforeLevel;
                if (gameplay->beforeLevel) gameplay->beforeLevel->Init(entry->ScreenValue);
            }
            break;
        case TCurrentScreen::SCREENTYPE_COMIC:
        case TCurrentScreen::SCREENTYPE_BONUS:
            ChangeScreen(entry->ScreenType, number, 0);
            break;
        case TCurrentScreen::SCREENTYPE_MAP:
            // Maps 1 and 2 reset the counters, before the map screen is set up.
            if (number < 3 && Screens.resetMapCounters) Screens.resetMapCounters();
            ChangeScreen(entry->ScreenType, number, progress ? progress->Score : 0);
            break;
        case TCurrentScreen::SCREENTYPE_END:
            ChangeScreen(entry->ScreenType, 0, 0);
            // The finished game then stands at the seventh entry, not at END, so going on from it
            // does not end it again at once.
            if (progress) progress->ScreenListIndex = 6;
            if (Screens.resetGameCounters) Screens.resetGameCounters();
            break;
        default:
            break;
    }
    return 0;
}

void TScreenList::ChangeScreen(int screenType, int number, int money) {
    if (!Game) return;
    // A fade still running is brought to its end before the same object is started anew.
    if (Game->GameFade && Game->GameFade->Active) Game->GameFade->Finish();
    if (PreviousScreen && PreviousScreen->ScreenType == TCurrentScreen::SCREENTYPE_LEVEL)
        Game->MusicFadeOutSet(FADE_SPEED);
    if (Game->GameFade) Game->GameFade->Init(0.0f, 1, nullptr, 1, 0, nullptr);
    auto target = Screens.screen ? Screens.screen(screenType) : nullptr;
    if (!target) return;
    Game->DestinationTScreen = target;
    // The END screen takes no number or money, so it is switched to without set-up.
    if (screenType != TCurrentScreen::SCREENTYPE_END && Screens.init)
        Screens.init(screenType, number, money);
}

String TScreenList::GetCurrentLevelNo() {
    if (CurrentScreen && CurrentScreen->ScreenType == TCurrentScreen::SCREENTYPE_LEVEL)
        return CurrentScreen->ScreenValue;
    return String();
}

std::shared_ptr<TLevelData> TScreenList::GetNextOrderLevelData() {
    TGameProgress* progress = TGameProgress::Running();
    if (!List || !progress || !Screens.levelData) return nullptr;
    const size_t count = List->Count();
    // Looks ahead without moving the game: at index 4, with a comic at 5 and a level at 6, it
    // gives the data of 6. The wider type keeps the + 1 from overflowing at the largest int, and a
    // start below 0 ends the loop at once.
    for (long long i = static_cast<long long>(progress->ScreenListIndex) + 1;
         i >= 0 && static_cast<size_t>(i) < count; ++i) {
        auto entry = List->ValueAtIndex(i);
        if (entry && entry->ScreenType == TCurrentScreen::SCREENTYPE_LEVEL)
            return Screens.levelData(entry->ScreenValue);
    }
    return nullptr;
}
