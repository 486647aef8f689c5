#include "campaign/level_messages.h"

#include "campaign/message_window_standin.h"
#include "dize/game_progress.h"
#include "framework/globals.h"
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

String TipText(const String& key) {
    return TipsText ? TipsText->FindString(key) : String();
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
        ShowMessageWindow(0, nullptr, TipText(u"Startup Freemode"), ScreenHeight2, -1);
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

int TLevelMessages::ShowMessageWindow(int messageType, const std::shared_ptr<QMImage>& image,
                                      const String& text, int imageY, int checkIndex) {
    if (MessageWindow && MessageWindow->Active == 0) {
        MessageWindow->Show(messageType, image, text, imageY, checkIndex);
        return 0;
    }
    // Without a window, or while it shows another message, it waits in the queue.
    auto item = std::make_shared<TMessageQueueItem>();
    item->MessageType = messageType;
    item->Image = image;
    item->Text = text;
    item->ImageY = imageY;
    item->CheckIndex = checkIndex;
    MessageQueue->AddLast(item);
    return 0;
}
