/*
 * Turns the text of a level file into checked numbers, customers and rodents. LoadLevel is the way
 * in for a level start: it calls LoadLevelData, which works out the file name, resets the level,
 * declares the keys, loads the file and parses each value into local variables. Those reach the
 * members only once no value was found damaged, so a level is either filled completely or left
 * cleared. Customers stay in this object, while rodents go straight onto the list of the running
 * farm, which may be absent.
 */
#include "campaign/level_data.h"

#include <optional>

#include "campaign/game_play.h"
#include "campaign/screen_list.h"
#include "dize/game_progress.h"
#include "dize/objects/rodent.h"
#include "framework/errors.h"
#include "framework/numeric_helpers.h"
#include "platform/core/string_util.h"
#include "studio/studio_text.h"

// A saved rodent's waits are checked against the same bound.
static_assert(TLevelData::kMaxRodentWait == TRodent::kMaxWait);

namespace {

struct ProductCode {
    const char16_t* code;
    int id;
};
// A code with a leading B has the id of the plain code plus 100: WH is 5 and BWH is 105. Ids start
// at 1, so -1 is free to mean an unknown code.
constexpr ProductCode kProductCodes[] = {
    {u"FL", 1},    {u"OR", 2},    {u"ST", 3},    {u"WA", 4},    {u"WH", 5},    {u"CO", 6},
    {u"FE", 7},    {u"MI", 8},    {u"WO", 9},    {u"EG", 10},   {u"PI", 11},   {u"SW", 12},
    {u"IC", 13},   {u"BFL", 101}, {u"BOR", 102}, {u"BST", 103}, {u"BWA", 104}, {u"BWH", 105},
    {u"BCO", 106}, {u"BFE", 107}, {u"BMI", 108}, {u"BWO", 109}, {u"BEG", 110}, {u"BPI", 111},
    {u"BSW", 112}, {u"BIC", 113},
};

int ProductId(const String& code) {
    for (const auto& entry : kProductCodes) {
        if (code == entry.code) return entry.id;
    }
    return -1;
}

// A customer value read into a new customer. `damaged` is set for a value the game
// cannot play; a value that names no customer (no order piece, or no piece with a
// count and a code) gives none.
TCustomerRef ReadCustomer(const String& value, bool& damaged) {
    // For example "3,2-WH,1-BEG" gives portrait 3 with two order lines: 2 of product 5 and 1 of
    // product 110. A null result has two meanings, which the caller tells apart by `damaged`: a
    // value to refuse, or one that simply names no customer.
    damaged = false;
    const StringArray pieces = zqSplitCommaSeperatedStringIntoLines(value);
    if (pieces.size() < 2) return nullptr;
    auto customer = std::make_shared<TCustomer>();
    customer->CharacterImage = plat::StringToInt(pieces[0]);
    // The order is not parsed after a bad portrait: the loop condition sees `damaged` at once, so
    // "14,1-FL" ends as null with the flag set.
    if (!InRange(customer->CharacterImage, 1, TLevelData::kPortraits)) damaged = true;
    for (size_t i = 1; i < pieces.size() && !damaged; ++i) {
        const StringArray parts = zqSplitMinusSeperatedStringIntoLines(pieces[i]);
        // A piece without a count and a code is skipped.
        if (parts.size() < 2) continue;
        auto line = std::make_shared<TCustomerProduct>();
        line->Count = plat::StringToInt(parts[0]);
        line->ContentType = ProductId(plat::Trim(parts[1]));
        // A count of 0 is accepted. The line limit is tested before the append, so 16 lines fit
        // and a seventeenth makes the whole value damaged.
        if (line->ContentType < 0 || !InRange(line->Count, 0, TLevelData::kMaxOrderCount) ||
            customer->ProductList->Count() >= size_t(TLevelData::kMaxOrderLines)) {
            damaged = true;
            break;
        }
        customer->ProductList->AddLast(line);
    }
    if (damaged || customer->ProductList->IsEmpty()) return nullptr;
    return customer;
}

// The two waits of a rodent value, or none when it names no rodent.
std::optional<std::pair<int, int>> ReadRodent(const String& value, bool& damaged) {
    // Pieces after the second are ignored. As with customers, an empty result counts as an error
    // only when `damaged` is set.
    damaged = false;
    const StringArray pieces = zqSplitCommaSeperatedStringIntoLines(value);
    if (pieces.size() < 2) return std::nullopt;
    const int shortest = plat::StringToInt(pieces[0]);
    const int longest = plat::StringToInt(pieces[1]);
    if (!InRange(shortest, 0, TLevelData::kMaxRodentWait) ||
        !InRange(longest, 0, TLevelData::kMaxRodentWait)) {
        damaged = true;
        return std::nullopt;
    }
    return std::pair{shortest, longest};
}

QMImageRef Portrait(int portrait, const char16_t* stem, const char16_t* suffix) {
    // The range test also keeps the padding below right, since it handles one and two digits only:
    // portrait 7 with stem "customer" and suffix "b" asks for "customer07b".
    if (!InRange(portrait, 1, TLevelData::kPortraits) || !imdb) return nullptr;
    String name = stem;
    if (portrait < 10) name += u"0";
    name += plat::IntToString(portrait) + suffix;
    return imdb->FindImage(name);
}

// This is the farm's own list, not a copy, so whatever callers add or remove changes the running
// game. It is null while no farm is being played.
std::shared_ptr<plat::TList<TRodent>> RodentList() {
    return gameplay && gameplay->farmplay ? gameplay->farmplay->rodents : nullptr;
}

}  // namespace

// The settings and the customer list are replaced by new objects rather than emptied, so anyone
// still holding the old ones keeps them unchanged. The new LevelIni has no keys until LevelIniFill
// runs.
int TLevelData::Clear() {
    LevelIni = std::make_shared<QMIniFile>();
    LevelNumber = 0;
    ChapterNumber = 0;
    TimeLimit = 0;
    PaymentScore = 0;
    DescriptionText.clear();
    CustomerList = std::make_shared<plat::TList<TCustomer>>();
    return 0;
}

QMImageRef TLevelData::GetCharacterImage(int portrait) {
    return Portrait(portrait, u"customer", u"");
}

QMImageRef TLevelData::GetCharacterImageWithBackground(int portrait) {
    return Portrait(portrait, u"customer", u"b");
}

QMImageRef TLevelData::GetCharacterHappyImage(int portrait) {
    return Portrait(portrait, u"character", u"h");
}

int TLevelData::LevelIniFill() {
    if (!LevelIni) LevelIni = std::make_shared<QMIniFile>();
    LevelIni->Clear();
    LevelIni->Add(u"LEVELNUMBER", u"0");
    LevelIni->Add(u"CHAPTERNUMBER", u"0");
    // This default lies outside the range LoadLevelData accepts (1 to kMaxTimeLimit), so a time
    // limit still at 0 after loading is reported as damaged. The other defaults all pass.
    LevelIni->Add(u"TIMELIMIT", u"0");
    LevelIni->Add(u"PAYMENTSCORE", u"0");
    LevelIni->Add(u"DESCRIPTIONTEXT", u"");
    for (int i = 1; i <= kMaxRodents; ++i) LevelIni->Add(u"RODENT" + plat::IntToString(i), u"");
    for (int i = 1; i <= kMaxCustomers; ++i) LevelIni->Add(u"CUSTOMER" + plat::IntToString(i), u"");
    return 0;
}

// The cleared level has a TimeLimit of 0, which LoadLevelData would refuse, and no customers.
int TLevelData::StartNewFreeLevel() {
    return Clear();
}

String TLevelData::LevelFileName(const String& name) {
    String file = name;
    if (file.empty()) {
        // The current campaign entry; an index outside the list gives the empty name,
        // whose file the archive does not hold.
        TGameProgress* progress = TGameProgress::Running();
        const auto& list = gameplay && gameplay->ScreenList ? gameplay->ScreenList->List : nullptr;
        if (progress && list) {
            if (auto entry = list->ValueAtIndex(progress->ScreenListIndex))
                file = entry->ScreenValue;
        }
    }
    // The mode prefix is put before a name passed in as well, so callers must give the name
    // without one.
    return LevelFileName(file, TGameProgress::RunningGameType());
}

// In expert mode "abc" becomes "eabc". Normal and free mode, like any unknown number, use the bare
// name.
String TLevelData::LevelFileName(const String& name, int gameType) {
    switch (gameType) {
        case 0:
            return u"r" + name;
        case 2:
            return u"e" + name;
        case 4:
            return u"x" + name;
        default:
            return name;
    }
}

int TLevelData::LoadLevelData(const String& name, int rodentFlag) {
    const String file = LevelFileName(name);
    Clear();
    // This has to follow Clear, which has just put a new LevelIni in place; a name set earlier
    // would be lost with the old object.
    LevelIni->FileName = file;
    LevelIniFill();
    LevelIni->Load(0, 1);

    // Everything is checked before anything is used: a damaged file leaves nothing.
    int numbers[4] = {0, 0, 0, 0};
    String description;
    std::vector<TCustomerRef> customers;
    std::vector<std::pair<int, int>> rodents;
    String damagedKey;
    for (const auto& line : *LevelIni) {
        // Parsing stops at the first damaged value, and that key is the one named in the error.
        if (!damagedKey.empty()) break;
        const String& key = line->Name;
        const String& value = line->Value;
        bool damaged = false;
        if (key == u"LEVELNUMBER") {
            numbers[0] = plat::StringToInt(value);
            damaged = !InRange(numbers[0], 0, kMaxLevel);
        } else if (key == u"CHAPTERNUMBER") {
            numbers[1] = plat::StringToInt(value);
            damaged = !InRange(numbers[1], 0, kMaxChapter);
        } else if (key == u"TIMELIMIT") {
            numbers[2] = plat::StringToInt(value);
            // The clock runs TimeLimit seconds; 0 would make its ratio 0/0.
            damaged = !InRange(numbers[2], 1, kMaxTimeLimit);
        } else if (key == u"PAYMENTSCORE") {
            numbers[3] = plat::StringToInt(value);
            damaged = !InRange(numbers[3], 0, kMaxPaymentScore);
        } else if (key == u"DESCRIPTIONTEXT") {
            // The file holds a backslash followed by the letter n, two characters, which become a
            // real carriage return and line feed.
            description = plat::Replace(value, u"\\n", u"\r\n");
        } else if (plat::StartsWith(key, u"RODENT")) {
            // With a zero flag the rodent values are not even checked, so a bad one cannot fail
            // the load. Empty values are skipped because every declared key starts out empty.
            if (rodentFlag != 0 && !value.empty()) {
                if (auto waits = ReadRodent(value, damaged)) rodents.push_back(*waits);
            }
        } else if (plat::StartsWith(key, u"CUSTOMER")) {
            if (!value.empty()) {
                if (auto customer = ReadCustomer(value, damaged)) customers.push_back(customer);
            }
        }
        if (damaged) damagedKey = key;
    }
    // Clear also drops the numbers and the LevelIni just read. The file name survives for the
    // message because it was kept in a local.
    if (!damagedKey.empty()) {
        Clear();
        ccRunTimeError(u"Damaged level file '" + file + u".ini': " + damagedKey, 1);
        return 0;
    }

    LevelNumber = numbers[0];
    ChapterNumber = numbers[1];
    TimeLimit = numbers[2];
    PaymentScore = numbers[3];
    DescriptionText = description;
    for (const auto& customer : customers) CustomerList->AddLast(customer);
    if (rodentFlag != 0) {
        // Rodents in any other state stay, ahead of the ones appended below. Without this step,
        // those still waiting from an earlier load would add to the new level's own.
        if (auto list = RodentList()) {
            for (const auto& rodent : *list) {
                if (rodent && rodent->rodentState == 0) list->Remove(rodent);
            }
        }
        // The checked waits are turned back into text because AddRodent takes the file's form: the
        // pair 5000 and 9000 is passed as "5000,9000". Without a farm list it adds nothing.
        for (const auto& [shortest, longest] : rodents) {
            AddRodent(plat::IntToString(shortest) + u"," + plat::IntToString(longest));
        }
    }
    return 1;
}

// Free mode returns before the progress is touched, so CurrentLevel and CurrentChapter keep their
// earlier values there.
int TLevelData::LoadLevel(const String& name) {
    if (TGameProgress::RunningGameType() == 3) return StartNewFreeLevel();
    LoadLevelData(name, 1);
    if (TGameProgress* progress = TGameProgress::Running()) {
        progress->CurrentLevel = LevelNumber;
        progress->CurrentChapter = ChapterNumber;
    }
    return 0;
}

// Returns 1 when a rodent was added. A damaged value, one that names no rodent and a missing farm
// list all give 0 without raising an error.
int TLevelData::AddRodent(const String& value) {
    bool damaged = false;
    const auto waits = ReadRodent(value, damaged);
    auto list = RodentList();
    if (!waits || !list) return 0;
    auto rodent = std::make_shared<TRodent>();
    rodent->Init(waits->first, waits->second);
    list->AddLast(rodent);
    return 1;
}

// Unlike LoadLevelData, this raises no error for a damaged value: it returns 0 and leaves the list
// as it was.
int TLevelData::AddCustomer(const String& value) {
    bool damaged = false;
    auto customer = ReadCustomer(value, damaged);
    if (!customer) return 0;
    CustomerList->AddLast(customer);
    return 1;
}

int TLevelData::GetCustomerProductID(const String& code) {
    return ProductId(code);
}
