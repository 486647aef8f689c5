// Stand-ins for the side quest, which comes later: each does what the farm may rely
// on today and nothing more.
#include "dize/game_progress.h"
#include "dize/player.h"
#include "dize/side_quest.h"
#include "resources/quest_lines_data.h"

int TSideQuest::Clear() {
    questState = 0;
    return 0;
}
int TSideQuest::Logic() {
    return 0;
}
int TSideQuest::Draw() {
    return 0;
}
int TSideQuest::IsInPlayableState() {
    return questState == 0 || questState == 1 || questState == 3 ? 1 : 0;
}
// Counting the quest's goods and paying the others come with the side quest itself.
int TSideQuest::HarvestedItem(int) {
    return 0;
}

// The quest's goods entries in the order of its list of goods.
int TQuest::GetQuestItemID(int product) {
    return res::QuestLineOfProduct(product);
}
