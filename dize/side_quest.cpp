// The side quest's logic, its record and the competition ranking.
#include "dize/side_quest.h"

#include <algorithm>
#include <climits>

#include "dize/farmplay.h"
#include "dize/game_interface.h"
#include "dize/game_progress.h"
#include "dize/play_shell.h"
#include "dize/state.h"
#include "framework/channels.h"
#include "framework/fade.h"
#include "framework/game.h"
#include "framework/globals.h"
#include "framework/input_layer.h"
#include "framework/logic_clock.h"
#include "framework/sound_bank.h"
#include "framework/string_helpers.h"
#include "framework/widgets/button_builders.h"
#include "framework/widgets/studio_mouse.h"
#include "platform/core/string_util.h"
#include "platform/system/random.h"
#include "studio/game_text.h"
#include "studio/picture_slots.h"
#include "studio/save_records.h"

namespace {

// Yields the empty text while no text table is set, so RandomLine and MakeRankings need no check
// of their own.
String Text(const String& key) {
    return GameText ? GameText->FindString(key) : String();
}

// Stays silent while the game, its channels or the sound bank is missing, so an order can still be
// settled without audio.
void PlaySound(const char16_t* name) {
    if (Game && Game->Channels && sounds)
        Game->Channels->PlayGameSound(sounds->Find(name), nullptr, 1.0f, 0.0f);
}

// The click or Escape that answered a window is used up, and the tool bar comes back.
void SelectionMade() {
    if (const auto gui = TGameInterface::Current) {
        gui->DoJustMadeSelectionCode();
        return;
    }
    // Fallback for when no interface exists. It lifts the button lock that Logic sets during a
    // window; if the tick ends in another window, Logic sets the lock again.
    if (states) {
        states->disableButtons = 0;
        states->hasJustMadeSelection = 1;
    }
    if (Game) Game->IgnoreEscapeKey = 1;
}

// A missing button counts as not clicked, so the state handlers can ask without a null check.
bool Clicked(const TButtonRef& button) {
    return button && button->Clicked != 0;
}

void Manage(const TButtonRef& button) {
    if (button) button->Manage();
}

// One random line of a text of alternatives, the empty text when it has none.
String RandomLine(const String& key) {
    const StringArray lines = ccSplitStringIntoLines(Text(key));
    // Rand includes both bounds, as the draw of 1 to 7 for the rivals also relies on. Three lines
    // give 0, 1 or 2; an empty list would ask for 0 to -1 and index past the end.
    if (lines.empty()) return String();
    return lines[size_t(plat::Rand(0, int(lines.size()) - 1))];
}

// A button that could not be made is handed back as null, which Clicked and Manage accept.
TButtonRef PlacedButton(const char16_t* picture, const char16_t* over, float x, float y) {
    TButtonRef button = zqMakeButton(picture, over, 0, 0, 1);
    if (button) button->SetPosition(x, y);
    return button;
}

// The noreturn mark lets the readers use this as a plain statement: nothing after it runs on a bad
// byte or field.
[[noreturn]] void Damaged() {
    throw DamagedRecordError();
}

// A text line of the record: its bytes up to LF, CR dropped. A line that never ends or
// runs past the bound belongs to no record the game wrote.
String ReadRecordLine(plat::Stream& stream) {
    String line;
    uint8_t b = 0;
    for (;;) {
        if (stream.Read(&b, 1) != 1) Damaged();
        if (b == '\n') return line;
        if (b == '\r') continue;
        // Tested before the character is added, so 1024 characters are accepted and one more
        // throws. This keeps a record without line breaks from growing the string without end.
        if (int(line.size()) >= TSideQuest::kMaxRecordLine) Damaged();
        // The byte becomes the character of the same value, so 0xE9 comes back as U+00E9. That is
        // why SideQuestRecordText lets nothing above 0xFF through.
        line += static_cast<char16_t>(b);
    }
}

// The filter has to run first: a line break inside a text would end its line early and shift the
// fields that follow it in the record.
void WriteRecordLine(plat::Stream& stream, const String& text) {
    stream.WriteLine(SideQuestRecordText(text));
}

}  // namespace

// Replaces one character by one character, so the length stays the same: a euro sign (U+20AC)
// followed by LF becomes two question marks. A zero character is replaced as well.
String SideQuestRecordText(const String& text) {
    String out = text;
    for (char16_t& c : out) {
        if (c > 0xFF || c == u'\r' || c == u'\n' || c == 0) c = u'?';
    }
    return out;
}

// --- Lifecycle.

int TSideQuest::Clear() {
    // LogicWaitForNewQuest takes an inactive countdown as its sign to draw a wait, so a new one is
    // enough here.
    countdownToNextQuest = std::make_shared<TAnimation>();
    questState = questStateWaitForNewQuest;
    numCompletedQuests = 0;
    numWonQuests = 0;
    firstQuest = 1;
    // New buttons, made when a window first needs them: a farm that never sees a letter
    // loads none of their pictures.
    btnX.reset();
    btnOK.reset();
    btnYes.reset();
    btnNo.reset();
    envelopeCounter = -50.0f;
    shouldEnvelopeFall = 0;
    quest.reset();
    waitExtraTime = 0;
    // Leaves all five entries filled, which Load depends on when it reads into them.
    MakeRankings();
    return 0;
}

void TSideQuest::MakeButtons() {
    // btnX stands for all four buttons, because they are made together here and dropped together
    // in Clear. A button added here needs its reset there too.
    if (btnX) return;
    btnX = PlacedButton(u"questX", u"questXMO", 1, 674);
    btnOK = PlacedButton(u"OK", u"OKMO", ScreenWidth2 - 50, ScreenHeight2 + 125);
    btnYes = PlacedButton(u"yes", u"yesMO", ScreenWidth2 - 130, ScreenHeight2 + 130);
    btnNo = PlacedButton(u"no", u"noMO", ScreenWidth2 + 30, ScreenHeight2 + 130);
}

// Picks four different rivals out of seven and puts them above the heroine, who starts last
// whatever the farm's worth; CheckMiravelRanking moves her up later.
int TSideQuest::MakeRankings() {
    std::array<int, 4> rivals{};
    for (size_t place = 0; place < rivals.size(); ++place) {
        int drawn = 0;
        do {
            // The search covers just the places already filled. If place 0 holds 3 and place 1
            // draws 3, it draws again. With seven numbers for four places a free one is always
            // left.
            drawn = plat::Rand(1, 7);
        } while (std::find(rivals.begin(), rivals.begin() + long(place), drawn) !=
                 rivals.begin() + long(place));
        rivals[place] = drawn;
    }
    for (size_t place = 0; place < rivals.size(); ++place) {
        auto rank = std::make_shared<TRank>();
        rank->imageid = rivals[place];
        rank->score = kRivalScores[place];
        // The portrait number is also the key of the rival's name and text, so the three belong
        // together and must move together when places are swapped.
        const String n = plat::IntToString(rivals[place]);
        rank->text = Text(u"Competition Rank Text " + n);
        rank->name = Text(u"Competition Rank Name " + n);
        rankings[place] = rank;
    }
    auto heroine = std::make_shared<TRank>();
    heroine->imageid = 0;
    heroine->isMiravel = 1;
    heroine->score = dizeWorth;
    heroine->name = Text(u"Competition Rank Name Miravel");
    heroine->text = Text(u"Competition Rank Text Miravel");
    rankings[kRankings - 1] = heroine;
    return 0;
}

// A letter that has arrived but is unopened does not stop the farm; an open letter, a result or a
// rank announcement does.
int TSideQuest::IsInPlayableState() {
    return questState == questStateWaitForNewQuest ||
                   questState == questStateWaitForPlayerToAnswerQuest ||
                   questState == questStatePlayingQuest
               ? 1
               : 0;
}

bool TSideQuest::StateIsConsistent() const {
    if (questState < questStateWaitForNewQuest || questState > questStateReachedNewRank)
        return false;
    // The range test relies on the states 1 to 5 being numbered in a row: each of them shows or
    // plays an order. It also makes the dereference of quest in the next check valid.
    if (questState >= questStateWaitForPlayerToAnswerQuest &&
        questState <= questStateQuestFailedMessage && !quest)
        return false;
    if (questState == questStatePlayingQuest && !quest->currTime) return false;
    return true;
}

bool TSideQuest::RecordIsWhatSaveWrites() const {
    if (!StateIsConsistent()) return false;
    if (numCompletedQuests != 0 || numWonQuests != 0) return false;
    const auto flag = [](int value) { return value == 0 || value == 1; };
    if (!flag(waitExtraTime) || !flag(firstQuest)) return false;
    // The place runs from 0, no promotion yet, to 4, since a promotion lands the heroine on one of
    // the four places above the last.
    if (questRank < 0 || questRank > int(kRivalScores.size()) || dizeWorth < 0) return false;
    if (countdownToNextQuest && !TimelineWithinItsPhase(*countdownToNextQuest)) return false;
    // The promotions only swap places: one heroine, portrait 0, her worth the farm's at
    // most; four different rivals, each of a fixed worth.
    int heroines = 0;
    std::array<bool, 8> portraits{};
    for (const TRankRef& rank : rankings) {
        if (!rank || !flag(rank->isMiravel)) return false;
        if (rank->isMiravel == 1) {
            ++heroines;
            if (rank->imageid != 0 || rank->score < 0 || rank->score > dizeWorth) return false;
            continue;
        }
        if (rank->imageid < 1 || rank->imageid >= int(portraits.size())) return false;
        // A portrait seen before means the same rival twice, which the distinct draws in
        // MakeRankings cannot give. The array has eight slots so that the numbers 1 to 7 index it
        // directly.
        if (portraits[size_t(rank->imageid)]) return false;
        portraits[size_t(rank->imageid)] = true;
        if (std::find(kRivalScores.begin(), kRivalScores.end(), rank->score) == kRivalScores.end())
            return false;
    }
    return heroines == 1;
}

// --- Logic.

int TSideQuest::Logic() {
    // The two states left out have no buttons to step, so their pictures stay unloaded. Draw makes
    // the same test, and whichever runs first makes the buttons.
    if (questState != questStateWaitForNewQuest && questState != questStatePlayingQuest)
        MakeButtons();
    switch (questState) {
        case questStateWaitForNewQuest:
            LogicWaitForNewQuest();
            break;
        case questStateWaitForPlayerToAnswerQuest:
            LogicWaitForPlayerToAnswerQuest();
            break;
        case questStateShowQuestDetails:
            LogicShowQuestDetails();
            break;
        case questStatePlayingQuest:
            LogicPlayingQuest();
            break;
        case questStateQuestOverMessage:
            LogicQuestOverMessage();
            break;
        case questStateQuestFailedMessage:
            LogicQuestFailedMessage();
            break;
        case questStateReachedNewRank:
            LogicReachedNewRank();
            break;
        default:
            break;
    }
    // Comes after the handlers on purpose: it goes by the state they leave. Opening the letter
    // lifts the lock through SelectionMade, and this line sets it again in the same tick.
    if (IsInPlayableState() == 0 && states) states->disableButtons = 1;
    return 0;
}

// An inactive countdown means two things here: before Manage that no wait has been drawn yet,
// after Manage that the wait has run out. The order of the two tests keeps them apart.
int TSideQuest::LogicWaitForNewQuest() {
    if (!countdownToNextQuest) countdownToNextQuest = std::make_shared<TAnimation>();
    TAnimation& countdown = *countdownToNextQuest;
    if (!countdown.Active) {
        int wait = 0;
        if (firstQuest == 1) {
            // Both bounds are equal, so the first letter of a new farm comes after exactly 480000.
            wait = plat::Rand(FIRST_WAIT_TIME, FIRST_WAIT_TIME);
        } else if (waitExtraTime == 0) {
            // The usual wait lies between 120000 and 240000, also after a letter refused with the
            // no button.
            wait = plat::Rand(MIN_WAIT_TIME, MAX_WAIT_TIME);
        } else {
            // A letter dismissed unopened with btnX sets waitExtraTime and buys a longer peace,
            // 240000 to 480000. The flag is used up by this one draw.
            wait = plat::Rand(MAX_WAIT_TIME, FIRST_WAIT_TIME);
            waitExtraTime = 0;
        }
        countdown.Init(wait, 0, 0, 0, 0);
        countdown.Reset();
    }
    countdown.Manage();
    if (!countdown.Active) MakeNewQuest();
    return 0;
}

// Sends the envelope back to its start left of the screen and replaces any earlier order, which
// the answers and result windows leave in place.
int TSideQuest::MakeNewQuest() {
    questState = questStateWaitForPlayerToAnswerQuest;
    envelopeCounter = -50.0f;
    shouldEnvelopeFall = 1;
    quest = TQuest::Create();
    return 0;
}

int TSideQuest::LogicWaitForPlayerToAnswerQuest() {
    if (shouldEnvelopeFall == 1) {
        // The envelope slides along x and is then set exactly on its resting place. With a Delta
        // of 10 it goes from -50 to 20, then 30, and the next tick puts it at 21. Until then the
        // early return keeps both the button and the envelope from answering.
        if (envelopeCounter <= float(ENVELOPE_X)) {
            envelopeCounter += Delta;
        } else {
            envelopeCounter = float(ENVELOPE_X);
            shouldEnvelopeFall = 0;
        }
        return 0;
    }
    Manage(btnX);
    if (Clicked(btnX)) {
        questState = questStateWaitForNewQuest;
        SelectionMade();
        waitExtraTime = 1;
        firstQuest = 0;
    }
    // The area of the resting envelope. OverEnvelope in the drawing code tests the same limits for
    // the highlighted picture, so change both together.
    if (kmouse && kmouse->LeftClick() == 1 && kmouse->x > 1 && kmouse->x < 41 && kmouse->y > 687 &&
        kmouse->y < 718) {
        questState = questStateShowQuestDetails;
        // DrawPaper fades the paper during phase 0 of this animation; StepYesOrNo advances it.
        ShowAnimation = TAnimation::Create(150, 0, 0, 0, 0);
        ShowAnimation->AddPhase(150);
        ShowAnimation->AddPhase(150);
        ShowAnimation->Start();
        SelectionMade();
    }
    return 0;
}

// Shared by the letter and the rank announcement. A finished animation is dropped, and DrawPaper
// then draws the paper at full strength.
void TSideQuest::StepYesOrNo() {
    if (ShowAnimation) {
        ShowAnimation->Manage();
        if (ShowAnimation->Finished) ShowAnimation.reset();
    }
    Manage(btnYes);
    Manage(btnNo);
}

int TSideQuest::LogicShowQuestDetails() {
    StepYesOrNo();
    if (Clicked(btnYes)) {
        questState = questStatePlayingQuest;
        SelectionMade();
        firstQuest = 0;
        if (const auto gui = TGameInterface::Current) gui->UpdateFreeModeHudDropPosition();
    }
    // Escape counts as no. This test follows the yes test without an else, so when both come in
    // one tick the refusal stands. Unlike btnX, it leaves waitExtraTime alone.
    if (Clicked(btnNo) || KeyHit(KEY_ESCAPE)) {
        questState = questStateWaitForNewQuest;
        SelectionMade();
        firstQuest = 0;
    }
    return 0;
}

int TSideQuest::LogicPlayingQuest() {
    if (!quest) {
        questState = questStateWaitForNewQuest;
        return 0;
    }
    // The order's clock is advanced in this state, so time spent reading the letter is not taken
    // from the limit, and the result window finds the clock where it stopped.
    if (quest->currTime) quest->currTime->Manage();
    // Tested before the clock, so an order whose last good arrived in the tick the time ran out is
    // still paid.
    if (quest->finished != 0) {
        questState = questStateQuestOverMessage;
        // The letter's text gives way to the thanks, which DrawQuestOverMessage shows from the
        // same field.
        quest->text = GetRandomThanksText();
        PlaySound(u"rounddone");
        Earn(quest->payment);
        // The shell is told the payment alone, without the time bonus.
        if (TPlayShell::Current) TPlayShell::Current->SideQuestOrderPaid(quest->payment);
        Earn(quest->GetTimeBonus());
        // Called after both sums are in and after the state has changed: a promotion remembers the
        // thanks window as the state to return to, so it still appears after the announcement.
        CheckMiravelRanking();
    } else if (!quest->currTime || !quest->currTime->Active) {
        questState = questStateQuestFailedMessage;
        quest->text = GetRandomFailText();
        PlaySound(u"roundfailed");
    }
    return 0;
}

int TSideQuest::LogicQuestOverMessage() {
    Manage(btnOK);
    if (Clicked(btnOK) || KeyHit(KEY_ESCAPE)) {
        questState = questStateWaitForNewQuest;
        SelectionMade();
    }
    return 0;
}

// The failure window closes just like the thanks window; the order's outcome was settled before
// either opened.
int TSideQuest::LogicQuestFailedMessage() {
    return LogicQuestOverMessage();
}

int TSideQuest::LogicReachedNewRank() {
    StepYesOrNo();
    if (Clicked(btnYes)) {
        if (const auto gui = TGameInterface::Current) gui->FadeToCompetition();
        SelectionMade();
        // Returns to the state the promotion interrupted, such as a running order or its thanks
        // window, so no progress is lost.
        questState = previousQuestState;
    }
    if (Clicked(btnNo) || KeyHit(KEY_ESCAPE)) {
        questState = previousQuestState;
        SelectionMade();
    }
    return 0;
}

String TSideQuest::GetRandomThanksText() {
    return RandomLine(u"Free Mode Victory");
}

String TSideQuest::GetRandomFailText() {
    return RandomLine(u"Free Mode Failure");
}

// --- Deliveries and the ranking.

// The worth saturates like the money: it only grows.
void TSideQuest::Earn(int amount) {
    if (amount <= 0) return;
    AddMoney(amount);
    // The sum is made in long long, because an int would overflow before the limit could apply:
    // 2147483600 + 100 is cut to 2147483647.
    dizeWorth = int(std::min<long long>(INT_MAX, (long long)dizeWorth + amount));
}

// A good goes either to the order or to the till. With two wanted, the first two deliveries lower
// the count to 0 and earn nothing by themselves; the third is paid at its price.
int TSideQuest::HarvestedItem(int product) {
    int line = -1;
    if (quest && questState == questStatePlayingQuest) {
        line = TQuest::GetQuestItemID(product);
        if (line >= 0 && line < TQuest::kGoods) {
            TQuestCount& goods = quest->numGoods[size_t(line)];
            // The line exists but wants no more, so the good falls through to the sale below.
            if (goods.count <= 0) {
                line = -1;
            } else {
                goods.count -= 1;
            }
            // Just sets the flag; LogicPlayingQuest pays the order on its next tick.
            quest->finished = std::none_of(quest->numGoods.begin(), quest->numGoods.end(),
                                           [](const TQuestCount& g) { return g.count > 0; })
                                  ? 1
                                  : 0;
        }
    }
    if (line < 0) {
        const auto farm = TPlayShell::Farm();
        // Without a farm the price is 0, which Earn ignores.
        const int price = farm ? farm->GetScoreForItem(product, 1, 0) : 0;
        Earn(price);
        CheckMiravelRanking();
    }
    return 0;
}

// Looks from first place down for an entry worth less than the heroine. With 500000, 300000 and
// 150000 above her and a worth of 160000, she takes index 2 and questRank becomes 3. An equal
// worth does not pass.
int TSideQuest::CheckMiravelRanking() {
    int h = -1;
    for (int i = 0; i < kRankings; ++i) {
        if (rankings[size_t(i)] && rankings[size_t(i)]->isMiravel != 0) h = i;
    }
    if (h < 0) return 0;
    TRank& heroine = *rankings[size_t(h)];
    heroine.score = dizeWorth;
    for (int i = 0; i < h; ++i) {
        if (!rankings[size_t(i)] || rankings[size_t(i)]->score >= heroine.score) continue;
        TRank& rival = *rankings[size_t(i)];
        // The contents change places, not the pointers, so the two references keep naming the same
        // slots. That is why the flags below are set crosswise.
        std::swap(rival.imageid, heroine.imageid);
        std::swap(rival.score, heroine.score);
        std::swap(rival.name, heroine.name);
        std::swap(rival.text, heroine.text);
        rival.isMiravel = 1;
        heroine.isMiravel = 0;
        // Must be saved before the state is overwritten; LogicReachedNewRank goes back to it.
        previousQuestState = questState;
        questState = questStateReachedNewRank;
        questRank = i + 1;
        return 0;
    }
    return 0;
}

// --- The record.

int TSideQuest::Save(const plat::Ref<plat::Stream>& stream) {
    // A state play cannot reach is written as the wait for the next letter.
    const bool consistent = StateIsConsistent();
    // An inconsistent state drops the order too, so the flag written below says 0 and Load skips
    // its fields. The order of the writes is the format: Load reads the same fields in the same
    // sequence.
    const TQuest* order = consistent ? quest.get() : nullptr;
    stream->WriteInt(consistent ? questState : questStateWaitForNewQuest);
    stream->WriteInt(numCompletedQuests);
    stream->WriteInt(numWonQuests);
    stream->WriteInt(waitExtraTime);
    stream->WriteInt(dizeWorth);
    stream->WriteInt(firstQuest);
    stream->WriteInt(questRank);
    zqSaveTAnimation(stream.get(), countdownToNextQuest.get());
    stream->WriteInt(order ? 1 : 0);
    if (order) {
        stream->WriteInt(order->payment);
        stream->WriteInt(order->personID);
        stream->WriteInt(order->time);
        WriteRecordLine(*stream, order->paymentText);
        WriteRecordLine(*stream, order->timeText);
        WriteRecordLine(*stream, order->text);
        stream->WriteInt(order->finished);
        zqSaveTAnimation(stream.get(), order->currTime.get());
        for (const TQuestCount& goods : order->numGoods) {
            stream->WriteInt(goods.count);
            stream->WriteInt(goods.itemIndex);
        }
    }
    for (const TRankRef& rank : rankings) {
        // A missing entry is written as an empty one, so the record keeps five entries of five
        // fields.
        const TRank empty;
        const TRank& r = rank ? *rank : empty;
        stream->WriteInt(r.imageid);
        WriteRecordLine(*stream, r.name);
        WriteRecordLine(*stream, r.text);
        stream->WriteInt(r.isMiravel);
        stream->WriteInt(r.score);
    }
    return 0;
}

// Starts from Clear, which supplies the ranking entries to read into and leaves the envelope flag
// at 0, so a loaded letter can be answered at once.
int TSideQuest::Load(const plat::Ref<plat::Stream>& stream) {
    Clear();
    try {
        questState = stream->ReadInt();
        numCompletedQuests = stream->ReadInt();
        numWonQuests = stream->ReadInt();
        waitExtraTime = stream->ReadInt();
        dizeWorth = stream->ReadInt();
        firstQuest = stream->ReadInt();
        questRank = stream->ReadInt();
        countdownToNextQuest = zqLoadTAnimation(stream.get());
        const int orderPresent = stream->ReadInt();
        // Any other number means the reading is out of step with the record, and going on would
        // take order fields for ranking fields.
        if (orderPresent != 0 && orderPresent != 1) Damaged();
        if (orderPresent == 1) {
            // The order comes back as saved, not as a fresh one would be drawn.
            auto order = std::make_shared<TQuest>();
            order->payment = stream->ReadInt();
            order->personID = stream->ReadInt();
            order->time = stream->ReadInt();
            order->paymentText = ReadRecordLine(*stream);
            order->timeText = ReadRecordLine(*stream);
            order->text = ReadRecordLine(*stream);
            order->finished = stream->ReadInt();
            order->currTime = zqLoadTAnimation(stream.get());
            for (TQuestCount& goods : order->numGoods) {
                goods.count = stream->ReadInt();
                goods.itemIndex = stream->ReadInt();
            }
            // A payment, time limit or clock no order has would run past what the
            // result window adds up and the bonus reckons; a finished flag or counts no
            // delivery leaves would pay for goods never brought.
            if (!order->HoldsWhatOrdersMake()) Damaged();
            quest = order;
        }
        for (TRankRef& rank : rankings) {
            rank->imageid = stream->ReadInt();
            rank->name = ReadRecordLine(*stream);
            rank->text = ReadRecordLine(*stream);
            rank->isMiravel = stream->ReadInt();
            rank->score = stream->ReadInt();
        }
    } catch (const DamagedRecordError&) {
        throw;
    } catch (const plat::StreamReadError&) {
        // A read that fails is turned into the same error as a bad value, so the caller has one
        // kind to handle for both.
        Damaged();
    }
    // Save writes none of these: the record was damaged outside the game.
    if (!RecordIsWhatSaveWrites()) Damaged();
    // The envelope of a waiting letter is at rest; an open letter shows without its fade.
    envelopeCounter = float(ENVELOPE_X);
    return 0;
}

// --- Portraits.

QMImageRef TRank::GetImage() {
    // The numbers do not run in step with the slots: 4 gives character5 but 5 gives character8. A
    // further rival needs a case here, a wider draw in MakeRankings and a larger portrait array in
    // RecordIsWhatSaveWrites.
    switch (imageid) {
        case 1:
            return ImageSlot(&TImages::character2);
        case 2:
            return ImageSlot(&TImages::character3);
        case 3:
            return ImageSlot(&TImages::character4);
        case 4:
            return ImageSlot(&TImages::character5);
        case 5:
            return ImageSlot(&TImages::character8);
        case 6:
            return ImageSlot(&TImages::character11);
        case 7:
            return ImageSlot(&TImages::character12);
        default:
            return ImageSlot(&TImages::character1);
    }
}
