// The free mode's orders: which lines the farm can make, how many units each, the time
// limit from the work the units take, the payment from their prices, and the bonus for
// the time left. The goods, their most counts, unit times and needs are the one table
// the level writer sizes its time limits from as well.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "dize/farmplay.h"
#include "dize/play_shell.h"
#include "dize/side_quest.h"
#include "platform/system/random.h"
#include "resources/quest_lines_data.h"
#include "studio/game_text.h"
#include "studio/save_records.h"
#include "studio/studio_funcs.h"

namespace {

const res::QuestLine& Line(int line) {
    return res::kQuestLines[size_t(line)];
}

int LowerTarget(int target) {
    return target > 6 ? target - 1 : target;
}

}  // namespace

int TQuest::GetQuestItemID(int product) {
    return res::QuestLineOfProduct(product);
}

int TQuest::IsThisItemAvailable(int line) {
    if (line < 0 || line >= kChosenLines) return 0;
    const int needs = Line(line).needsType;
    if (needs < 0) return 1;
    const auto farm = TPlayShell::Farm();
    if (!farm || !farm->map) return 0;
    return farm->map->GetObjectCount(needs) > 0 ? 1 : 0;
}

// Draws a line not chosen yet (only plain ones once two big lines are in); a line the
// farm cannot make ends the choosing from the target on, below it the draw goes again.
int TQuest::GetProdsToUse(int chosen, int& bigLines, int& target, int position) {
    for (;;) {
        int line = 0;
        do {
            line = plat::Rand(0, kChosenLines - 1);
            while (bigLines >= kMostBigLines && line >= kFirstBigLine)
                line = plat::Rand(0, kChosenLines - 1);
        } while ((chosen & (1 << line)) != 0);
        if (IsThisItemAvailable(line) != 0) {
            if (line >= kFirstBigLine) ++bigLines;
            return chosen | (1 << line);
        }
        target = LowerTarget(target);
        if (position >= target) return 0;
    }
}

int TQuest::GetNumProducts(TQuestCount& goods, int most, int line, int product, int chosen) {
    goods.itemIndex = product;
    goods.count = (chosen & (1 << line)) != 0 ? plat::Rand(most / 4, most) : 0;
    return 0;
}

float TQuest::GetTimeForItems(int product, int count) {
    return static_cast<float>(res::QuestUnitSeconds(product)) * static_cast<float>(count);
}

int TQuest::CalculateTime(const TQuest& quest) {
    int work = 0;
    for (const TQuestCount& goods : quest.numGoods) {
        if (goods.count > 0)
            work += static_cast<int>(GetTimeForItems(goods.itemIndex, goods.count));
    }
    // 55 % of the work, rounded down to whole ten seconds: 1100 / 2 in integer steps.
    const int scaled = static_cast<int>(static_cast<double>(work) * 1000.0 * 1.1);
    return scaled / 2 / kTimeStep * kTimeStep;
}

int TQuest::CalculatePayment(const TQuest& quest) {
    const auto farm = TPlayShell::Farm();
    int sum = 0;
    for (const TQuestCount& goods : quest.numGoods) {
        if (goods.count <= 0) continue;
        // The plain price, never the nothing-paid one of a unit the order wants.
        const int price = farm ? farm->GetScoreForItem(goods.itemIndex, 1, 1) : 0;
        sum += price * goods.count;
    }
    return 2 * sum;
}

TQuestRef TQuest::Create() {
    auto quest = std::make_shared<TQuest>();
    // Positions 0 to K; a refusal may lower the target but not the last position.
    const int positions = plat::Rand(4, 7);
    int target = positions;
    int chosen = 0;
    int bigLines = 0;
    for (int position = 0; position <= positions; ++position) {
        const int next = GetProdsToUse(chosen, bigLines, target, position);
        if (next == 0) break;
        chosen = next;
    }
    quest->text = GameText ? GameText->FindString(u"Quest Text") : String();
    quest->personID = plat::Rand(1, 2);
    for (int line = 0; line < kChosenLines; ++line) {
        GetNumProducts(quest->numGoods[size_t(line)], Line(line).most, line, Line(line).product,
                       chosen);
    }
    quest->time = CalculateTime(*quest);
    quest->payment = CalculatePayment(*quest);
    quest->timeText = zqTimeGetString(quest->time);
    quest->paymentText = zqGetMoneyString(quest->payment);
    quest->finished = 0;
    quest->currTime = std::make_shared<TAnimation>();
    quest->currTime->Init(quest->time, 0, 0, 0, 0);
    quest->currTime->Reset();
    return quest;
}

int TQuest::GetTimeBonus() {
    if (!currTime) return 0;
    const float left = static_cast<float>(time) * currTime->GetRatio();
    const int seconds = static_cast<int>(left / 1000.0f);
    return seconds * 10 / 100 * 100;
}

int TQuest::MostPayment() {
    static const int most = [] {
        std::vector<int> plain, big;
        for (int line = 0; line < kChosenLines; ++line) {
            const int worth = Line(line).most * ProductPrice(Line(line).product);
            (line >= kFirstBigLine ? big : plain).push_back(worth);
        }
        std::sort(plain.begin(), plain.end(), std::greater<>());
        std::sort(big.begin(), big.end(), std::greater<>());
        int best = 0;
        for (int bigLines = 0; bigLines <= kMostBigLines; ++bigLines) {
            int sum = 0;
            for (int i = 0; i < bigLines; ++i) sum += big[size_t(i)];
            for (int i = 0; i < kMostLines - bigLines; ++i) sum += plain[size_t(i)];
            best = std::max(best, sum);
        }
        return 2 * best;
    }();
    return most;
}

bool TQuest::HoldsWhatOrdersMake() const {
    if (time < kLeastTime || time > kMostTime || time % kTimeStep != 0) return false;
    if (payment < 0 || payment > MostPayment() || payment % 2 != 0) return false;
    if (personID < 1 || personID > 2) return false;
    // Each line keeps its product code and never wants more than a line is given; a
    // delivery only lowers the counts, so at most eight lines, two of them big, still want
    // goods.
    int wanted = 0;
    int bigWanted = 0;
    for (int line = 0; line < kGoods; ++line) {
        const TQuestCount& goods = numGoods[size_t(line)];
        const bool listed = line < kChosenLines;
        if (goods.itemIndex != (listed ? Line(line).product : 0)) return false;
        if (goods.count < 0 || goods.count > (listed ? int(Line(line).most) : 0)) return false;
        if (goods.count == 0) continue;
        ++wanted;
        if (line >= kFirstBigLine) ++bigWanted;
    }
    if (wanted > kMostLines || bigWanted > kMostBigLines) return false;
    // The order is finished exactly when no line wants a unit: a flag that says otherwise
    // would pay an order nothing was delivered to.
    if (finished != (wanted == 0 ? 1 : 0)) return false;
    // The clock counts down from its length: never more than all of the time left.
    if (currTime) {
        const TAnimation& clock = *currTime;
        if (clock.TotalPhases < 1 || !TimelineWithinItsPhase(clock)) return false;
    }
    return true;
}
