// A campaign level as its file in the resource archive describes it: number and
// chapter, time, payment, the start window's text, the customers with their orders
// and the rodents. Read at each level start (and again when a saved game resumes, the
// level data itself is never saved); the running level copies the orders, so this
// stays as the file says.
//
// The file is KEY=value lines (keys in any case, the last of repeated keys winning):
// LEVELNUMBER, CHAPTERNUMBER, TIMELIMIT (seconds), PAYMENTSCORE, DESCRIPTIONTEXT ("\n"
// for a line break), RODENT1..25 = shortest,longest wait in ms, CUSTOMER1..16 =
// portrait,count-CODE,count-CODE,... A value the game cannot play (see the bounds
// below) is a fatal "Damaged level file" error, like a missing file.
#pragma once

#include <memory>

#include "campaign/customer.h"
#include "platform/core/list.h"
#include "platform/core/string.h"
#include "studio/image_db.h"
#include "studio/ini_settings.h"

class TLevelData {
public:
    static constexpr int kMaxRodents = 25;
    static constexpr int kMaxCustomers = 16;
    static constexpr int kMaxTimeLimit = 86400;
    static constexpr int kMaxPaymentScore = 1000000;
    static constexpr int kMaxChapter = 8;
    static constexpr int kMaxLevel = 5;
    static constexpr int kPortraits = 13;
    static constexpr int kMaxOrderCount = 999;
    static constexpr int kMaxOrderLines = 16;
    static constexpr int kMaxRodentWait = 3600000;

    virtual ~TLevelData() = default;

    std::shared_ptr<QMIniFile> LevelIni;
    int LevelNumber = 0;
    int ChapterNumber = 0;
    int TimeLimit = 0;
    int PaymentScore = 0;
    String DescriptionText;
    std::shared_ptr<plat::TList<TCustomer>> CustomerList =
        std::make_shared<plat::TList<TCustomer>>();

    virtual int Clear();
    // The portraits "customer01".."customer13", with "b" (on the HUD planks) and the
    // happy "character01h".."character13h"; none outside 1 to 13.
    virtual QMImageRef GetCharacterImage(int portrait);
    virtual QMImageRef GetCharacterImageWithBackground(int portrait);
    virtual QMImageRef GetCharacterHappyImage(int portrait);
    // Empties LevelIni and declares the 46 keys with their defaults.
    virtual int LevelIniFill();
    virtual int StartNewFreeLevel();
    // Reads the level file of a name (empty: the current campaign entry) with the mode
    // prefix; with a non-zero rodent flag the play controller's waiting rodents are
    // dropped and the level's rodents appended.
    virtual int LoadLevelData(const String& name, int rodentFlag);
    // The level start's entry: free mode gets an empty level, any other mode the file
    // with rodents, and the campaign state the level's number and chapter.
    virtual int LoadLevel(const String& name);
    virtual int AddRodent(const String& value);
    virtual int AddCustomer(const String& value);
    // The two- or three-letter product code of a level file, exactly; -1 for any other.
    virtual int GetCustomerProductID(const String& code);

    // The archive item's name without ".ini" for a level name, as LoadLevelData reads.
    static String LevelFileName(const String& name);
    // The same in a given game mode (0 relaxed, 1 normal, 2 expert, 3 free mode, 4 extra).
    static String LevelFileName(const String& name, int gameType);
    // The modes whose games step through the campaign list, each reading its own files
    // (normal first).
    static constexpr int kCampaignModes[] = {1, 0, 2, 4};
};
using TLevelDataRef = std::shared_ptr<TLevelData>;
