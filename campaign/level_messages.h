// The level start messages (a tip with a picture when a campaign level begins, a
// message of its own for a new free-mode game), the two mode unlocks that go with
// them, the one-time in-game hints and the buy reminders with their 156-byte record,
// and the message window that shows them all, one behind the other.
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
    int TheIndex = 0;
    int TheType = 0;
    std::shared_ptr<QMImage> TheImage;
    // Header and body, not yet split.
    String TheText;
    int TheY = 0;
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
    // The open window, else the buy reminders (relaxed and normal mode only).
    virtual int Logic();
    virtual int Draw();
    // Shows the message at once, or queues it while the window is open or while this
    // tick's press has not yet had its turn. The first line of the text is the header,
    // the rest the body; the first call makes the window.
    virtual int ShowMessageWindow(int messageType, const std::shared_ptr<QMImage>& image,
                                  const String& text, int imageY, int checkIndex);
    // Shows the first waiting message, if any.
    virtual int CheckQueue();
    // An event of the farm: its hint the first time (ids 14 to 37, relaxed and normal
    // mode); any other id does nothing.
    virtual int StartEvent(int check);
    // The buy reminders of the level being played.
    virtual int LogicIngameMessage();
    virtual int IngameMessageBoughtSeedCheck(int check, int waitMs, int plant, int messageType,
                                             const std::shared_ptr<QMImage>& image,
                                             const String& textKey, int imageY);
    virtual int IngameMessageBoughtCheck(int check, int waitMs, int objectType, int messageType,
                                         const std::shared_ptr<QMImage>& image,
                                         const String& textKey, int imageY);
    // The reminders' shared wait: 1 once waitMs of unheld play have passed.
    virtual int IngameMessageWaitBuy(int waitMs);

    // The player's two mode unlock flags (expert, free mode) belong to the player's
    // record; its owner installs this. Unset: no player, nothing unlocks.
    static std::function<std::pair<int*, int*>()> PlayerUnlocks;

private:
    // Fills the window with the message and opens it.
    int OpenMessageWindow(int messageType, const std::shared_ptr<QMImage>& image,
                          const String& text, int imageY, int checkIndex);
};

extern std::shared_ptr<TLevelMessages> LevelMessages;
