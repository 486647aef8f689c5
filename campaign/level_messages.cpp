#include "campaign/level_messages.h"

#include "campaign/game_play.h"
#include "campaign/level_window_motion.h"
#include "campaign/message_window.h"
#include "dize/farmplay.h"
#include "dize/game_progress.h"
#include "dize/objects/sheep.h"
#include "framework/globals.h"
#include "framework/widgets/studio_mouse.h"
#include "platform/core/string_util.h"
#include "studio/game_text.h"
#include "studio/image_db.h"
#include "studio/picture_slots.h"

std::shared_ptr<TLevelMessages> LevelMessages;
std::function<std::pair<int*, int*>()> TLevelMessages::PlayerUnlocks;

namespace {

// The levels with a start message, their picture slot and how far above the screen's
// middle the message window draws it.
struct StartMessage {
    int chapter;
    int level;
    const char* slot;
    int above;
};

constexpr StartMessage kStartMessages[] = {
    {1, 3, "tips11", 33}, {2, 1, "tips12", 33}, {2, 2, "tips3", 33},  {2, 3, "tips13", 33},
    {2, 4, "tips4", 57},  {2, 5, "tips30", 33}, {3, 1, "tips17", 33}, {3, 2, "tips44", 33},
    {3, 3, "tips18", 33}, {3, 4, "tips14", 20}, {3, 5, "tips29", 33}, {4, 1, "tips20", 33},
    {4, 2, "tips19", 33}, {4, 3, "tips10", 57}, {4, 4, "tips15", 20}, {4, 5, "tips5", 33},
    {5, 1, "tips21", 33}, {5, 2, "tips34", 33}, {5, 3, "tips16", 20}, {5, 4, "tips35", 33},
    {5, 5, "tips6", 45},  {6, 1, "tips9", 33},  {6, 3, "tips33", 7},  {7, 1, "tips41", 44},
    {7, 3, "tips32", 7},  {8, 1, "tips31", 33}, {8, 2, "tips10", 33}, {8, 3, "tips35", 33},
};

const StartMessage* FindStartMessage(int chapter, int level) {
    for (const StartMessage& m : kStartMessages) {
        if (m.chapter == chapter && m.level == level) return &m;
    }
    return nullptr;
}

// Expert mode opens from chapter 5 level 4 on, free mode from chapter 8 level 3 on.
bool AtOrPast(int chapter, int level, int fromChapter, int fromLevel) {
    return chapter > fromChapter || (chapter == fromChapter && level >= fromLevel);
}

constexpr const char* kFreeModeScene = "tipsfreemode";

String TipText(const String& key) {
    return TipsText ? TipsText->FindString(key) : String();
}

// The scenes of the messages that have no picture slot (the free-mode farm's and the
// spell book's), found by name in the image database and registered there at first use;
// the window's drawing loads them.
std::shared_ptr<QMImage> NamedScene(const char* name) {
    if (!imdb) return nullptr;
    const String file = plat::FromUtf8(name);
    const QMImageRef known = imdb->FindImage(file);
    return known ? known : imdb->Add(file, -1, 1, 0, 0, 0, 1);
}

std::shared_ptr<QMImage> SlotPicture(const char* slot) {
    if (!slot || !imgs) return nullptr;
    const QMImageRef* picture = imgs->Slot(slot);
    return picture ? *picture : NamedScene(slot);
}

// The event hints: the check, its layout, its picture slot (or, for the spell book's,
// the scene's name) and how far above the screen's middle the picture stands. The text is "Ingame
// #" with the check plus one.
struct EventHint {
    int check;
    int type;
    const char* slot;
    int above;
};

constexpr EventHint kEventHints[] = {
    {14, 1, "tips22", 67},        {15, 1, "tips22", 67}, {16, 1, "tips38", 67},
    {17, 1, "tips27", 67},        {18, 1, "tips39", 67}, {19, 1, "tips37", 55},
    {20, 1, "tips19", 67},        {21, 1, "tips19", 67}, {22, 1, "tips12", 55},
    {23, 1, "tips9", 55},         {24, 1, "tips9", 55},  {25, 1, "tips26", 55},
    {26, 1, "tips25", 67},        {27, 1, "tips24", 55}, {28, 1, "tips28", 55},
    {29, 1, "tipsspellbook", 55}, {30, 1, "tips34", 67}, {31, 1, "tips32", 55},
    {32, 1, "tips31", 55},        {33, 1, "tips12", 67}, {34, 1, "tips22", 67},
    {35, 1, "tips40", 73},        {36, 1, "tips42", 67}, {37, 0, "tips43", 33},
};

// The buy reminders, in the order they are tried on their level: a seed bag (by plant),
// an animal or machine (by object type), or the one feeding hint.
enum class Needs { Seed, Object, Feeding };

struct Reminder {
    int chapter;
    int level;
    int check;
    Needs needs;
    int code;
    int key;
    const char* slot;
};

constexpr Reminder kReminders[] = {
    {1, 3, TLevelMessages::CHECK_BOUGHT_WHEAT, Needs::Seed, 3, 11, "tips11"},
    {2, 1, TLevelMessages::CHECK_BOUGHT_SHEEP, Needs::Object, 4, 1, "tips12"},
    {2, 1, TLevelMessages::CHECK_FEED_SHEEP, Needs::Feeding, 0, 2, "tips12"},
    {2, 3, TLevelMessages::CHECK_BOUGHT_PEACOCK, Needs::Object, 2, 5, "tips13"},
    {3, 1, TLevelMessages::CHECK_BOUGHT_SWEATER, Needs::Object, 6, 8, "tips17"},
    {3, 3, TLevelMessages::CHECK_BOUGHT_COW, Needs::Object, 3, 3, "tips18"},
    {3, 4, TLevelMessages::CHECK_BOUGHT_CORN, Needs::Seed, 4, 12, "tips14"},
    {4, 2, TLevelMessages::CHECK_BOUGHT_CHICKEN, Needs::Object, 5, 4, "tips19"},
    {4, 4, TLevelMessages::CHECK_BOUGHT_STRAWBERRY, Needs::Seed, 5, 13, "tips15"},
    {5, 1, TLevelMessages::CHECK_BOUGHT_PIE, Needs::Object, 8, 7, "tips21"},
    {5, 3, TLevelMessages::CHECK_BOUGHT_WATERMELON, Needs::Seed, 6, 14, "tips16"},
    {6, 1, TLevelMessages::CHECK_BOUGHT_ICECREAM, Needs::Object, 7, 6, "tips9"},
    {7, 1, TLevelMessages::CHECK_BOUGHT_CAULDRON, Needs::Object, 14, 10, "tips8"},
};

constexpr int kFeedingWait = 5000;
constexpr int kReminderAbove = 55;

String IngameKey(int number) {
    return u"Ingame #" + plat::IntToString(number);
}

bool HintsOff() {
    const int mode = TGameProgress::RunningGameType();
    return mode == 2 || mode == 3 || mode == 4;
}

// Whether some sheep on the farm has food waiting or eaten.
bool SomeSheepHasFood(TFarmplay& farm) {
    if (!farm.map) return false;
    const auto sheep = farm.map->GetObjectList(TMapObject::objTypeSheep);
    if (!sheep) return false;
    for (const auto& [key, object] : *sheep) {
        const auto* animal = dynamic_cast<const TSheep*>(object.get());
        if (animal && animal->currentlyEaten + animal->supplyWheat != 0) return true;
    }
    return false;
}

}  // namespace

TLevelMessages::TLevelMessages()
    : MessageQueue(std::make_shared<plat::TList<TMessageQueueItem>>()) {}

int TLevelMessages::Init() {
    for (auto& chapter : HasLevelStartMessage) chapter.fill(0);
    for (const StartMessage& m : kStartMessages)
        HasLevelStartMessage[m.chapter - 1][m.level - 1] = 1;
    return 0;
}

int TLevelMessages::Save(const plat::Ref<plat::Stream>& stream) {
    if (!stream) return 0;
    for (int flag : HasShownIngameMessage) stream->WriteInt(flag);
    stream->WriteInt(HasShownAllIngameMessages);
    return 0;
}

int TLevelMessages::Load(const plat::Ref<plat::Stream>& stream) {
    if (!stream) return 0;
    for (int& flag : HasShownIngameMessage) flag = stream->ReadInt();
    HasShownAllIngameMessages = stream->ReadInt();
    return 0;
}

int TLevelMessages::AreAllChecksShown() {
    for (int flag : HasShownIngameMessage) {
        if (flag == 0) return 0;
    }
    HasShownAllIngameMessages = 1;
    return 0;
}

int TLevelMessages::CheckStartupMessage() {
    if (TGameProgress::RunningGameType() == 3) {
        ShowMessageWindow(0, NamedScene(kFreeModeScene), TipText(u"Startup Freemode"),
                          ScreenHeight2, -1);
        return 0;
    }
    const TGameProgress* progress = TGameProgress::Running();
    if (!progress) return 0;
    const int c = progress->CurrentChapter;
    const int l = progress->CurrentLevel;
    // Only the campaign's 8 chapters of 5 levels have start messages.
    if (c < 1 || c > kChapters || l < 1 || l > kLevelsPerChapter) return 0;
    if (HasLevelStartMessage[c - 1][l - 1] == 0) return 0;
    const auto [expert, freeMode] =
        PlayerUnlocks ? PlayerUnlocks() : std::pair<int*, int*>{nullptr, nullptr};
    const bool skip = (c == 5 && l == 4 && expert && *expert != 0) ||
                      (c == 8 && l == 3 && freeMode && *freeMode != 0);
    if (!skip) {
        const String key = u"Startup #" + plat::IntToString(c) + plat::IntToString(l);
        ShowMessageWindow(0, GetStartupMessageImage(c, l), TipText(key),
                          GetStartupMessageImageLocationY(c, l), -1);
    }
    if (expert && AtOrPast(c, l, 5, 4)) *expert = 1;
    if (freeMode && AtOrPast(c, l, 8, 3)) *freeMode = 1;
    return 0;
}

std::shared_ptr<QMImage> TLevelMessages::GetStartupMessageImage(int chapter, int level) {
    const StartMessage* m = FindStartMessage(chapter, level);
    if (!m || !imgs) return nullptr;
    const QMImageRef* slot = imgs->Slot(m->slot);
    return slot ? *slot : nullptr;
}

int TLevelMessages::GetStartupMessageImageLocationY(int chapter, int level) {
    const StartMessage* m = FindStartMessage(chapter, level);
    return m ? ScreenHeight2 - m->above : ScreenHeight2;
}

int TLevelMessages::Logic() {
    if (MessageWindow && MessageWindow->Active == 1) {
        MessageWindow->Logic();
        return 0;
    }
    // A message held back for the click of its tick opens once that click has had its
    // turn; no reminder is tried before it.
    if (MessageQueue && MessageQueue->Count() > 0) {
        if (!(kmouse && kmouse->LeftClick() == 1)) CheckQueue();
        return 0;
    }
    if (!HintsOff()) LogicIngameMessage();
    return 0;
}

int TLevelMessages::Draw() {
    if (MessageWindow && MessageWindow->Active == 1) MessageWindow->Draw();
    return 0;
}

int TLevelMessages::ShowMessageWindow(int messageType, const std::shared_ptr<QMImage>& image,
                                      const String& text, int imageY, int checkIndex) {
    // A message that comes up in a tick whose fresh press has not yet had its turn (a
    // reminder or a hint arriving as the player clicks) waits too: the click is carried
    // out first, and the message opens on the next tick.
    const bool pressPending = kmouse && kmouse->LeftClick() == 1;
    if ((MessageWindow && MessageWindow->Active == 1) || pressPending) {
        auto item = std::make_shared<TMessageQueueItem>();
        item->TheIndex = checkIndex;
        item->TheType = messageType;
        item->TheImage = image;
        item->TheText = text;
        item->TheY = imageY;
        MessageQueue->AddLast(item);
        return 0;
    }
    return OpenMessageWindow(messageType, image, text, imageY, checkIndex);
}

int TLevelMessages::OpenMessageWindow(int messageType, const std::shared_ptr<QMImage>& image,
                                      const String& text, int imageY, int checkIndex) {
    // The text tables join lines with a carriage return and a line feed; a lone line
    // feed is taken as well, so no letter of the body is lost.
    String header = text;
    String body;
    const size_t feed = text.find(u'\n');
    if (feed != String::npos) {
        header = text.substr(0, feed);
        body = text.substr(feed + 1);
    }
    std::erase(header, u'\r');
    if (!MessageWindow) {
        MessageWindow = std::make_shared<TMessageWindow>();
        MessageWindow->Load();
    }
    MessageWindow->MessageIndex = checkIndex;
    MessageWindow->MessageType = messageType;
    MessageWindow->MessageImage = image;
    MessageWindow->MessageText = body;
    MessageWindow->MessageHeader = header;
    MessageWindow->MessagePositionY = imageY;
    MessageWindow->Show(1);
    return 0;
}

int TLevelMessages::CheckQueue() {
    if (!MessageQueue || MessageQueue->Count() == 0) return 0;
    const std::shared_ptr<TMessageQueueItem> item = MessageQueue->First();
    MessageQueue->RemoveFirst();
    // Taken in turn at once, also in the tick of the press that closed the last one.
    if (item)
        OpenMessageWindow(item->TheType, item->TheImage, item->TheText, item->TheY, item->TheIndex);
    return 0;
}

int TLevelMessages::StartEvent(int check) {
    if (check < 0 || check >= CHECKS_COUNT) return 0;
    if (HintsOff()) return 0;
    if (HasShownAllIngameMessages != 0 || HasShownIngameMessage[size_t(check)] != 0) return 0;
    for (const EventHint& hint : kEventHints) {
        if (hint.check != check) continue;
        ShowMessageWindow(hint.type, SlotPicture(hint.slot), TipText(IngameKey(check + 1)),
                          ScreenHeight2 - hint.above, check);
        HasShownIngameMessage[size_t(check)] = 1;
    }
    AreAllChecksShown();
    return 0;
}

int TLevelMessages::LogicIngameMessage() {
    if (HasShownAllIngameMessages != 0) return 0;
    TFarmplay* farm = WindowFarm();
    const TGameProgress* progress = TGameProgress::Running();
    if (!farm || !progress || farm->dizeState != TFarmplay::dizeStatePlaying) return 0;
    const int y = ScreenHeight2 - kReminderAbove;
    for (const Reminder& r : kReminders) {
        if (r.chapter != progress->CurrentChapter || r.level != progress->CurrentLevel) continue;
        const String key = IngameKey(r.key);
        switch (r.needs) {
            case Needs::Seed:
                IngameMessageBoughtSeedCheck(r.check, MESSAGE_WAIT_TIME, r.code, 1,
                                             SlotPicture(r.slot), key, y);
                break;
            case Needs::Object:
                IngameMessageBoughtCheck(r.check, MESSAGE_WAIT_TIME, r.code, 1, SlotPicture(r.slot),
                                         key, y);
                break;
            case Needs::Feeding:
                // Decided once, a while after the sheep's reminder is settled.
                if (HasShownIngameMessage[CHECK_BOUGHT_SHEEP] == 0 ||
                    HasShownIngameMessage[size_t(r.check)] != 0 ||
                    IngameMessageWaitBuy(kFeedingWait) == 0)
                    break;
                if (!SomeSheepHasFood(*farm))
                    ShowMessageWindow(1, SlotPicture(r.slot), TipText(key), y, r.check);
                HasShownIngameMessage[size_t(r.check)] = 1;
                WaitBuyAnimation.reset();
                break;
        }
    }
    return 0;
}

int TLevelMessages::IngameMessageWaitBuy(int waitMs) {
    if (!WaitBuyAnimation) {
        WaitBuyAnimation = TAnimation::Create(waitMs, 0, 0, 0, 0);
        WaitBuyAnimation->Start();
        HasRestartedWaitBuyAnimation = 1;
        return 0;
    }
    if (HasRestartedWaitBuyAnimation == 0) return 0;
    WaitBuyAnimation->Manage();
    return WaitBuyAnimation->Finished ? 1 : 0;
}

namespace {

// One reminder once its wait is over: shown while the player lacks the thing (and the
// wait held until it closes), settled for good once the player has it.
int SettleReminder(TLevelMessages& m, int check, int waitMs, bool lacking, int messageType,
                   const std::shared_ptr<QMImage>& image, const String& textKey, int imageY) {
    if (m.HasShownIngameMessage[size_t(check)] != 0) return 0;
    if (m.IngameMessageWaitBuy(waitMs) == 0) return 0;
    if (lacking) {
        m.ShowMessageWindow(messageType, image, TipText(textKey), imageY, check);
        m.RestartWaitBuyAnimation = 1;
        m.HasRestartedWaitBuyAnimation = 0;
    } else {
        m.HasShownIngameMessage[size_t(check)] = 1;
        m.WaitBuyAnimation.reset();
    }
    return 0;
}

}  // namespace

int TLevelMessages::IngameMessageBoughtSeedCheck(int check, int waitMs, int plant, int messageType,
                                                 const std::shared_ptr<QMImage>& image,
                                                 const String& textKey, int imageY) {
    const TGameProgress* progress = TGameProgress::Running();
    const bool lacking = !progress || plant < 0 || size_t(plant) >= progress->numCrops.size() ||
                         progress->numCrops[size_t(plant)] == 0;
    return SettleReminder(*this, check, waitMs, lacking, messageType, image, textKey, imageY);
}

int TLevelMessages::IngameMessageBoughtCheck(int check, int waitMs, int objectType, int messageType,
                                             const std::shared_ptr<QMImage>& image,
                                             const String& textKey, int imageY) {
    TFarmplay* farm = WindowFarm();
    const bool lacking = !farm || !farm->map || farm->map->GetObjectCount(objectType) == 0;
    return SettleReminder(*this, check, waitMs, lacking, messageType, image, textKey, imageY);
}
