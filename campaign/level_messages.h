// The level start messages (a tip with a picture when a campaign level begins, a
// message of its own for a new free-mode game), the two mode unlocks that go with
// them, and the state of the one-time in-game hints and buy reminders with its
// 156-byte record. The hints themselves and the message window come with the level
// screen's play.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "framework/animation.h"
#include "platform/core/list.h"
#include "platform/core/string.h"
#include "platform/io/stream.h"

class QMImage;

// A message that waits for the message window to close.
class TMessageQueueItem {
public:
    virtual ~TMessageQueueItem() = default;
    int MessageType = 0;
    std::shared_ptr<QMImage> Image;
    String Text;
    int ImageY = 0;
    int CheckIndex = -1;
};

class TMessageWindow;

class TLevelMessages {
public:
    static constexpr int CHECKS_COUNT = 38;
    static constexpr int MESSAGE_WAIT_TIME = 12000;
    static constexpr int kChapters = 8;
    static constexpr int kLevelsPerChapter = 5;
    // 38 flags and the all-shown flag, four bytes each.
    static constexpr int kRecordSize = 4 * (CHECKS_COUNT + 1);

    enum Check {
        CHECK_BOUGHT_SHEEP,
        CHECK_BOUGHT_COW,
        CHECK_BOUGHT_CHICKEN,
        CHECK_BOUGHT_PEACOCK,
        CHECK_BOUGHT_ICECREAM,
        CHECK_BOUGHT_PIE,
        CHECK_BOUGHT_SWEATER,
        CHECK_BOUGHT_BROOM,
        CHECK_BOUGHT_CAULDRON,
        CHECK_BOUGHT_WHEAT,
        CHECK_BOUGHT_CORN,
        CHECK_BOUGHT_STRAWBERRY,
        CHECK_BOUGHT_WATERMELON,
        CHECK_FEED_SHEEP,
        CHECK_RODENT_ARRIVES,
        CHECK_RODENT_DESTROYWARNING,
        CHECK_SOIL_THIRSTY,
        CHECK_SOIL_DRIEDUP,
        CHECK_SOIL_NOMORELIVES,
        CHECK_CAT_FOOD,
        CHECK_CHICKEN_EGG,
        CHECK_CHICKEN_PECKED,
        CHECK_SHEEP_WOOL,
        CHECK_ICECREAM_READY,
        CHECK_ICECREAM_MELTED,
        CHECK_CROPSBAG_EMPTY,
        CHECK_MACHINE_POWDEREMPTY,
        CHECK_MAGICPOWDER_EMPTY,
        CHECK_CAULDRON_BOUGHTNOW,
        CHECK_SPELLBOOK_OPENED,
        CHECK_SPELLBOOK_MAGICCLOUD,
        CHECK_SPELLBOOK_MAGICFOOD,
        CHECK_SPELLBOOK_MAGICSTOCK,
        CHECK_SHEEP_WOOLPRODUCED,
        CHECK_BROOM_BOUGHTNOW,
        CHECK_CONTAINER_NOMOREROOM,
        CHECK_ANIMAL_WATER,
        CHECK_PEACOCK_WATER,
    };

    TLevelMessages();
    virtual ~TLevelMessages() = default;

    std::shared_ptr<plat::TList<TMessageQueueItem>> MessageQueue;
    std::shared_ptr<TMessageWindow> MessageWindow;
    std::array<std::array<int, kLevelsPerChapter>, kChapters> HasLevelStartMessage{};
    std::array<int, CHECKS_COUNT> HasShownIngameMessage{};
    int HasShownAllIngameMessages = 0;
    std::shared_ptr<TAnimation> WaitBuyAnimation;
    int RestartWaitBuyAnimation = 0;
    int HasRestartedWaitBuyAnimation = 0;

    // Fills the start-message table.
    virtual int Init();
    virtual int Save(const plat::Ref<plat::Stream>& stream);
    virtual int Load(const plat::Ref<plat::Stream>& stream);
    virtual int AreAllChecksShown();
    // The start message of the level that is starting, and the unlock rule.
    virtual int CheckStartupMessage();
    virtual std::shared_ptr<QMImage> GetStartupMessageImage(int chapter, int level);
    virtual int GetStartupMessageImageLocationY(int chapter, int level);
    virtual int Draw() { return 0; }
    virtual int Logic() { return 0; }
    // Shows the message in the message window when there is one and it is closed, else
    // queues it.
    virtual int ShowMessageWindow(int messageType, const std::shared_ptr<QMImage>& image,
                                  const String& text, int imageY, int checkIndex);
    // The one-time hint of that check (see message_window_standin.cpp for what it does
    // until the hints come).
    virtual int StartEvent(int check);
    // The checks raised so far, each once, in the order first raised.
    std::vector<int> RaisedEvents;

    // The player's two mode unlock flags (expert, free mode) belong to the player's
    // record; its owner installs this. Unset: no player, nothing unlocks.
    static std::function<std::pair<int*, int*>()> PlayerUnlocks;
};

extern std::shared_ptr<TLevelMessages> LevelMessages;
