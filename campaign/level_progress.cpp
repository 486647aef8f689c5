/*
 * Runs the orders of the level in play. SetFromLevelData or Load fills CustomerLeft, and the other
 * methods walk that list in order. A harvested product enters through HarvestedItem, which counts
 * it for the trophies and passes it to DecreaseContainer; a unit that none of the front customers
 * takes ends up in the running game's bonus stock. GetProductLeft answers from a cached total that
 * CalculateTotals and CheckTotal build, so changed orders show there only after a recount.
 */
#include "campaign/level_progress.h"

#include <cmath>

#include "campaign/level_data.h"
#include "campaign/save_data.h"
#include "dize/game_progress.h"
#include "studio/profile.h"
#include "studio/save_records.h"

namespace {

constexpr int kCustomersOffered = 3;

// The stock entry of a product and its units; entry -1 for a code outside the table.
std::pair<int, int> StockEntry(int product) {
    // A code above 100 stands for two units of the code 100 lower: 109 gives entry 2 with 2 units,
    // plain 9 the same entry with 1. Codes 1 to 6 share entry 7.
    const int units = product > 100 ? 2 : 1;
    switch (product > 100 ? product - 100 : product) {
        case 8:
            return {0, units};
        case 10:
            return {1, units};
        case 9:
            return {2, units};
        case 12:
            return {3, units};
        case 13:
            return {4, units};
        case 11:
            return {5, units};
        case 7:
            return {6, units};
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
            return {7, units};
        default:
            return {-1, 0};
    }
}

// Accepts 1 to 13 and 101 to 113. Exactly 100 is not reduced and so fails, as does 0.
bool KnownProduct(int code) {
    const int plain = code > 100 ? code - 100 : code;
    return plain >= 1 && plain <= 13;
}

// Null only without a profile or its record; missing trophies are created on the spot. The record
// keeps ownership of the returned pointer.
TTrophies* PlayerTrophies() {
    TSaveData* record = currentProfile ? currentProfile->savedata.get() : nullptr;
    if (!record) return nullptr;
    if (!record->trophies) record->trophies = std::make_shared<TTrophies>();
    return record->trophies.get();
}

// Both bounds are allowed values.
int32_t ReadChecked(plat::Stream& stream, int low, int high) {
    const int32_t value = stream.ReadInt();
    if (value < low || value > high) throw DamagedRecordError();
    return value;
}

// Fails when fewer bytes are left than `bytes`, where the stream can tell.
void NeedBytes(plat::Stream& stream, int64_t bytes) {
    // A negative size or position means the stream cannot tell, and the check is skipped; a
    // cut-off record is then noticed by the reads themselves.
    const int64_t size = stream.Size();
    const int64_t pos = stream.Pos();
    if (size >= 0 && pos >= 0 && size - pos < bytes) throw DamagedRecordError();
}

}  // namespace

int TLevelProgress::Clear() {
    ClockTimer.reset();
    TimeLeft = 0;
    CustomerLeft = std::make_shared<plat::TList<TCustomer>>();
    return 0;
}

// Looks at every customer, not just the front three. Units in DeleteCount count as delivered, so a
// line with Count 5 and DeleteCount 5 is done. An empty list is complete too.
int TLevelProgress::IsOrderCompleted() {
    for (const auto& customer : *CustomerLeft) {
        for (const auto& line : *customer->ProductList) {
            if (line->Count - line->DeleteCount > 0) return 0;
        }
    }
    return 1;
}

int TLevelProgress::GoalLeft(int product) {
    int left = 0;
    int offered = 0;
    for (const auto& customer : *CustomerLeft) {
        // A customer whose lines are all gone still takes one of the three places while in the
        // list.
        if (offered++ >= kCustomersOffered) break;
        for (const auto& line : *customer->ProductList) {
            if (line->ContentType == product) left += line->Count;
        }
    }
    return left;
}

int TLevelProgress::CheckBonusGameStock(int flag, int product) {
    if (flag != 0) return 0;
    const auto [entry, units] = StockEntry(product);
    TGameProgress* progress = TGameProgress::Running();
    // The entry must be tested before the cast below, which would turn -1 into a huge index.
    // Without a running game the product is simply dropped.
    if (entry < 0 || !progress) return 0;
    progress->BonusGameStock[static_cast<size_t>(entry)] += units;
    return 0;
}

int TLevelProgress::HarvestedItem(int product, float x, float y) {
    if (TTrophies* trophies = PlayerTrophies()) trophies->HarvestedItem(product, 0);
    return DecreaseContainer(product, x, y);
}

int TLevelProgress::DecreaseContainer(int product, float x, float y) {
    int offered = 0;
    for (const auto& customer : *CustomerLeft) {
        if (offered++ >= kCustomersOffered) break;
        // A result of 1 means the customer took the unit, which ends the search: one call serves
        // at most one customer, and the earlier in line goes first.
        if (customer->DecreaseContainer(product, x, y) == 1) return 0;
    }
    CheckBonusGameStock(0, product);
    return 0;
}

// Copies every customer and line into new objects, so changes to the open orders during play do
// not reach the level data. Null data leaves everything as it was, and the clock is not touched
// here.
int TLevelProgress::SetFromLevelData(const std::shared_ptr<TLevelData>& data) {
    if (!data) return 0;
    TimeLeft = data->TimeLimit;
    auto copy = std::make_shared<plat::TList<TCustomer>>();
    if (data->CustomerList) {
        for (const auto& customer : *data->CustomerList) {
            auto own = std::make_shared<TCustomer>();
            own->CharacterImage = customer->CharacterImage;
            for (const auto& line : *customer->ProductList) {
                auto ownLine = std::make_shared<TCustomerProduct>();
                ownLine->ContentType = line->ContentType;
                ownLine->Count = line->Count;
                own->ProductList->AddLast(ownLine);
            }
            copy->AddLast(own);
        }
    }
    CustomerLeft = copy;
    return 0;
}

int TLevelProgress::Save(const plat::Ref<plat::Stream>& stream) {
    if (!stream) return 0;
    stream->WriteInt(TimeLeft);
    zqSaveTAnimation(stream.get(), ClockTimer.get());
    // A served customer stays in the line, with no lines left, while she rises off the
    // planks. The load drops such a customer, so she is not written either: a game saved
    // in that moment loaded back to a shorter record than it was saved from.
    const auto waiting = [](const auto& customer) { return !customer->ProductList->IsEmpty(); };
    // The count precedes the customers in the record, so it takes a pass of its own. Both passes
    // must use the same test, or Load would read the wrong number of customers.
    int32_t count = 0;
    for (const auto& customer : *CustomerLeft) count += waiting(customer) ? 1 : 0;
    stream->WriteInt(count);
    for (const auto& customer : *CustomerLeft) {
        if (!waiting(customer)) continue;
        stream->WriteInt(customer->CharacterImage);
        stream->WriteInt(static_cast<int32_t>(customer->ProductList->Count()));
        for (const auto& line : *customer->ProductList) {
            stream->WriteInt(line->ContentType);
            stream->WriteInt(line->Count);
        }
    }
    return 0;
}

// Reads everything into locals first and assigns the members only after the last check has passed,
// so a throw halfway leaves the running level intact.
int TLevelProgress::Load(const plat::Ref<plat::Stream>& stream) {
    if (!stream) return 0;
    int timeLeft = 0;
    std::shared_ptr<TAnimation> clock;
    auto customers = std::make_shared<plat::TList<TCustomer>>();
    try {
        timeLeft = ReadChecked(*stream, 0, TLevelData::kMaxTimeLimit);
        clock = zqLoadTAnimation(stream.get());
        // A record without a clock is valid and leaves ClockTimer null.
        if (clock) {
            // A clock the play controller can run: at least one phase, each with a
            // length, and a counter that is a number.
            if (clock->TotalPhases < 1 || !std::isfinite(clock->Counter))
                throw DamagedRecordError();
            for (int i = 0; i < clock->TotalPhases; ++i) {
                // Written as a negated comparison so that NaN fails as well as zero and negative
                // lengths.
                const float length = clock->Length[static_cast<size_t>(i)];
                if (!(length > 0) || !std::isfinite(length)) throw DamagedRecordError();
            }
        }
        const int count = ReadChecked(*stream, 0, TLevelData::kMaxCustomers);
        // Each customer takes at least 8 bytes, portrait and line count, so a count of 10 needs 80
        // bytes left. This refuses an impossible count before the loop allocates anything.
        NeedBytes(*stream, int64_t(count) * 8);
        for (int c = 0; c < count; ++c) {
            auto customer = std::make_shared<TCustomer>();
            customer->CharacterImage = ReadChecked(*stream, 1, TLevelData::kPortraits);
            const int lines = ReadChecked(*stream, 0, TLevelData::kMaxOrderLines);
            NeedBytes(*stream, int64_t(lines) * 8);
            for (int l = 0; l < lines; ++l) {
                auto line = std::make_shared<TCustomerProduct>();
                line->ContentType = stream->ReadInt();
                if (!KnownProduct(line->ContentType)) throw DamagedRecordError();
                line->Count = ReadChecked(*stream, 0, TLevelData::kMaxOrderCount);
                customer->ProductList->AddLast(line);
            }
            // A customer without lines is read to keep the stream in step, but not kept.
            if (!customer->ProductList->IsEmpty()) customers->AddLast(customer);
        }
    } catch (const DamagedRecordError&) {
        throw;
    } catch (const plat::StreamReadError&) {
        // Callers get one kind of error for a damaged record, whether a value was out of range or
        // the stream ended early.
        throw DamagedRecordError();
    }
    Clear();
    TimeLeft = timeLeft;
    ClockTimer = clock;
    CustomerLeft = customers;
    return 0;
}

// Pass a nonzero recount after the orders have changed; otherwise the cached totals answer. A
// product that nobody ordered gives 0.
int TLevelProgress::GetProductLeft(int product, int recount) {
    if (recount != 0) TotalProducts.reset();
    if (!TotalProducts) CalculateTotals();
    for (const auto& total : *TotalProducts) {
        if (total->ContentType == product) return total->Count;
    }
    return 0;
}

int TLevelProgress::CalculateTotals() {
    // Anyone still holding the old list sees it emptied, not left with outdated totals.
    if (TotalProducts) TotalProducts->Clear();
    TotalProducts = std::make_shared<plat::TList<TCustomerProduct>>();
    for (const auto& customer : *CustomerLeft) {
        for (const auto& line : *customer->ProductList) CheckTotal(*line);
    }
    return 0;
}

// Adds the line to the total of the same code or starts a new one: lines of 2 and 3 units of code
// 9 give one total of 5. Codes 9 and 109 stay separate, as the code is compared whole.
int TLevelProgress::CheckTotal(const TCustomerProduct& line) {
    if (!TotalProducts) TotalProducts = std::make_shared<plat::TList<TCustomerProduct>>();
    bool found = false;
    for (const auto& total : *TotalProducts) {
        if (total->ContentType == line.ContentType) {
            total->Count += line.Count;
            found = true;
        }
    }
    if (!found) {
        auto total = std::make_shared<TCustomerProduct>();
        total->ContentType = line.ContentType;
        total->Count = line.Count;
        TotalProducts->AddLast(total);
    }
    return 0;
}
