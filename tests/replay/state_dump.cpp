/*
 * Writes the running game down as an ordered list of path and value lines, turns such a list into
 * text and back, and names the first place where two lists part. DumpGameState fills one Dump from
 * the game's globals and hands it down to a function for each part of the farm. Lists are compared
 * position by position, so the order of the calls here is part of the result: two runs in the same
 * state must give the same lines in the same order. Within a part the named fields come before the
 * save records, because saving may change what those fields show.
 */
#include "tests/replay/state_dump.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <sstream>

#include "campaign/game_gui.h"
#include "campaign/game_play.h"
#include "campaign/level_messages.h"
#include "campaign/save_data.h"
#include "campaign/save_game.h"
#include "campaign/tutorial.h"
#include "dize/container.h"
#include "dize/dize_map.h"
#include "dize/effect_handler.h"
#include "dize/farmplay.h"
#include "dize/item.h"
#include "dize/objects/cat.h"
#include "dize/objects/rodent.h"
#include "dize/player.h"
#include "dize/side_quest.h"
#include "framework/animation.h"
#include "framework/fade.h"
#include "framework/game.h"
#include "frontend/game_screen.h"
#include "platform/core/string_util.h"
#include "platform/io/bank.h"
#include "platform/services.h"
#include "platform/system/clock.h"
#include "platform/system/system_services.h"
#include "studio/profile.h"

namespace bwdtest {

namespace {

// Nine significant digits tell any two finite floats apart, and the bits behind them settle the
// rest: 1.0f gives "1 (3f800000)", while 0 and -0 differ in their bits as well as their sign.
std::string Bits(float v) {
    uint32_t u = 0;
    // Copying the bytes reads the bits without breaking the aliasing rules, as a pointer cast
    // would.
    std::memcpy(&u, &v, 4);
    char text[32];
    std::snprintf(text, sizeof text, "%.9g (%08x)", double(v), u);
    return text;
}

// Pads with zeros up to the width, so Index(7) is "[07]" and Index(7, 3) is "[007]". A number
// wider than that is kept whole: Index(123) is "[123]".
std::string Index(size_t i, int width = 2) {
    std::string digits = std::to_string(i);
    if (int(digits.size()) < width) digits.insert(0, size_t(width) - digits.size(), '0');
    return "[" + digits + "]";
}

// Collects the lines in the order of the calls. The saved flag marks what must come back after a
// load; Record sets it for all its lines, the other methods only when asked.
class Dump {
public:
    std::vector<DumpLine> lines;

    void Int(const std::string& path, int64_t v, bool saved = false) {
        lines.push_back({path, std::to_string(v), saved});
    }
    void Float(const std::string& path, float v, bool saved = false) {
        lines.push_back({path, Bits(v), saved});
    }
    void Text(const std::string& path, const std::string& v, bool saved = false) {
        lines.push_back({path, v, saved});
    }
    // A missing animation is one line under the bare path, so a run that has it and one that has
    // not part here by path, "x.active" against "x".
    void Timeline(const std::string& path, const std::shared_ptr<TAnimation>& a) {
        if (!a) {
            Text(path, "none");
            return;
        }
        Int(path + ".active", a->Active);
        Int(path + ".phase", a->CurrentPhase);
        Float(path + ".counter", a->Counter);
    }
    // A record as the object saves it, word by word; a last partial word as bytes.
    void Record(const std::string& path,
                const std::function<void(const plat::Ref<plat::Stream>&)>& save) {
        // The object saves into memory, through the same Save method it is handed by the caller,
        // so no file is touched.
        auto bank = plat::New<plat::Bank>();
        save(plat::OpenBankStream(bank));
        const auto& bytes = bank->Bytes();
        // The size goes first: records of different length then part at this line, with both
        // lengths, and not at some word further on.
        Int(path + ".size", int64_t(bytes.size()), true);
        // Steps four bytes at a time. A record of 10 bytes gives the words [000] and [001], then a
        // line [002] with the two bytes left over.
        for (size_t at = 0; at < bytes.size(); at += 4) {
            char text[64];
            if (at + 4 <= bytes.size()) {
                uint32_t word = 0;
                // The word is taken in the machine's byte order, so on a little-endian one the
                // bytes 01 00 00 00 read 00000001. The bytes of a partial word below stay in
                // stream order.
                std::memcpy(&word, bytes.data() + at, 4);
                std::snprintf(text, sizeof text, "%08x", word);
            } else {
                std::string rest;
                for (size_t k = at; k < bytes.size(); ++k) {
                    std::snprintf(text, sizeof text, "%02x", bytes[k]);
                    rest += text;
                }
                // The buffer served as scratch for each byte, so the joined digits, six at most,
                // are put back into it for the shared line below.
                std::snprintf(text, sizeof text, "%s", rest.c_str());
            }
            Text(path + ".record" + Index(at / 4, 3), text, true);
        }
    }
};

std::string Name(const String& s) {
    return plat::ToUtf8(s);
}

// Both loops walk the one list taken here, so the second visits the same objects in the same order
// whatever a Save does. An empty entry counts in map.count but gives no lines.
void Objects(Dump& d, TDizeMap& map) {
    const auto objects = map.StoreSnapshot();
    d.Int("map.count", int64_t(objects.size()));
    for (const TMapObjectRef& obj : objects) {
        if (!obj) continue;
        // The path holds the object's key and not its place in the list, so a difference names the
        // object itself.
        const std::string at = "map.objects[" + Name(obj->key) + "]";
        d.Int(at + ".type", obj->objType);
        d.Float(at + ".sx", obj->sx);
        d.Float(at + ".sy", obj->sy);
        d.Float(at + ".mx", obj->mx);
        d.Float(at + ".my", obj->my);
        d.Int(at + ".objState", obj->objState);
        d.Int(at + ".finishedSupply", obj->finishedSupply);
        d.Int(at + ".drawIndex", obj->drawIndex);
    }
    // The records last: writing them may change what the named fields show.
    for (const TMapObjectRef& obj : objects) {
        if (!obj) continue;
        d.Record("map.objects[" + Name(obj->key) + "]", [&](const auto& out) { obj->Save(out); });
    }
}

void Heroine(Dump& d, TPlayer& p) {
    d.Float("heroine.sx", p.sx);
    d.Float("heroine.sy", p.sy);
    d.Int("heroine.mx", p.mx);
    d.Int("heroine.my", p.my);
    d.Int("heroine.playerState", p.playerState);
    d.Int("heroine.readyForNewAction", p.readyForNewAction);
    d.Int("heroine.numCratesToGet", p.numCratesToGet);
    d.Int("heroine.walkPathNext", p.walkPathNext);
    // No queue gives no lines at all, while an empty one gives a count of 0, so the two states can
    // be told apart.
    if (p.queue) {
        d.Int("heroine.queue.count", int64_t(p.queue->items.size()));
        for (size_t i = 0; i < p.queue->items.size(); ++i) {
            const auto& item = p.queue->items[i];
            if (!item) continue;
            const std::string at = "heroine.queue" + Index(i);
            // Objects are written by key, here and for the other references. A pointer would
            // differ between two processes even when the game is the same.
            d.Text(at + ".object", item->objectReference ? Name(item->objectReference->key) : "-");
            d.Int(at + ".sx", item->sx);
            d.Int(at + ".sy", item->sy);
        }
    }
}

// The index in the path is the slot. An empty slot gives no line, so an item held in one run only
// shows up as two paths that part.
void CarryBar(Dump& d, TContainer& bar) {
    for (size_t i = 0; i < bar.items.size(); ++i) {
        const TItemRef& item = bar.items[i];
        if (!item) continue;
        const std::string at = "bar.items" + Index(i, 1);
        d.Int(at + ".itemState", item->itemState);
        d.Int(at + ".contents", item->contents);
        d.Int(at + ".contents2", item->contents2);
        d.Float(at + ".sx", item->sx);
        d.Float(at + ".sy", item->sy);
        d.Int(at + ".goalx", item->goalx);
        d.Int(at + ".goaly", item->goaly);
        d.Text(at + ".goalObj", item->goalObj ? Name(item->goalObj->key) : "-");
        // Only whether the item has an effect is noted here; its type and position are not.
        d.Int(at + ".flight", item->effect ? 1 : 0);
    }
}

void Effects(Dump& d, const std::shared_ptr<TEffectHandler>& handler) {
    if (!handler || !handler->effects) {
        d.Text("effects", "none");
        return;
    }
    size_t i = 0;
    d.Int("effects.count", int64_t(handler->effects->Count()));
    for (const auto& e : *handler->effects) {
        // The index moves on before the check for an empty entry, so the entries after it keep
        // their true position in the path.
        const std::string at = "effects" + Index(i++, 3);
        if (!e) continue;
        d.Int(at + ".type", e->effecttype);
        d.Int(at + ".done", e->done);
        d.Float(at + ".sx", e->sx);
        d.Float(at + ".sy", e->sy);
        if (e->bezier) {
            d.Float(at + ".x", e->bezier->x);
            d.Float(at + ".y", e->bezier->y);
            d.Float(at + ".t", e->bezier->t);
        }
    }
}

// The parts that may be absent are each checked first. The bar's lines have to be written before
// the controller's record at the end, since saving may put a flight back in its slot.
void Farm(Dump& d, TFarmplay& farm) {
    d.Int("farm.dizeState", farm.dizeState);
    d.Int("farm.mouseMapX", farm.mouseMapX);
    d.Int("farm.mouseMapY", farm.mouseMapY);
    d.Int("farm.failedLevel", farm.failedLevel);
    d.Int("farm.hasBoughtAnObject", farm.hasBoughtAnObject);
    d.Int("farm.buyAnimationSum", farm.buyAnimationSum);
    d.Text("farm.highlightedObject",
           farm.highlightedObject ? Name(farm.highlightedObject->key) : "-");
    d.Timeline("farm.rodentsFreeModeCounter", farm.rodentsFreeModeCounter);
    if (farm.map) Objects(d, *farm.map);
    if (farm.player) Heroine(d, *farm.player);
    if (farm.container) CarryBar(d, *farm.container);
    if (farm.rodents) {
        size_t i = 0;
        d.Int("rodents.count", int64_t(farm.rodents->Count()));
        for (const auto& r : *farm.rodents) {
            const std::string at = "rodents" + Index(i++);
            if (!r) continue;
            d.Float(at + ".sx", r->sx);
            d.Float(at + ".sy", r->sy);
            d.Float(at + ".tx", r->tx);
            d.Float(at + ".ty", r->ty);
            d.Int(at + ".rodentState", r->rodentState);
            d.Int(at + ".chasedByMiravel", r->chasedByMiravel);
        }
    }
    if (farm.cat) {
        d.Float("cat.sx", farm.cat->sx);
        d.Float("cat.sy", farm.cat->sy);
        d.Float("cat.tx", farm.cat->tx);
        d.Float("cat.ty", farm.cat->ty);
        d.Int("cat.catState", farm.cat->catState);
    } else {
        // An absent cat gets a line of its own, unlike the absent parts above, which just leave
        // theirs out.
        d.Text("cat", "none");
    }
    if (farm.sideQuest) {
        d.Int("sideQuest.questState", farm.sideQuest->questState);
        d.Timeline("sideQuest.countdownToNextQuest", farm.sideQuest->countdownToNextQuest);
    }
    // The controller's own sections, as the game file holds them.
    if (farm.player) d.Record("heroine", [&](const auto& out) { farm.player->Save(out); });
    d.Record("farm", [&](const auto& out) { farm.Save(out); });
}

}  // namespace

// Works at any moment of the game, the title included: a global that is not set yet leaves its
// lines out. Call it only where the process is thrown away afterwards, as the records are written
// from the live objects.
std::vector<DumpLine> DumpGameState() {
    Dump d;
    // The generator stands first, so when one run has drawn once more than the other, the
    // comparison names this path before any field that the draw changed.
    d.Int("random.state", int64_t(plat::Platform().system->random().State()));
    d.Int("clock.ms", int64_t(plat::MilliSecs()));
    if (Game) {
        d.Int("game.onLevelScreen",
              Game->CurrentTScreen && Game->CurrentTScreen == GameScreen ? 1 : 0);
        // The -1 keeps a missing fade apart from one that is there but not active.
        d.Int("game.fadeActive", Game->GameFade ? Game->GameFade->Active : -1);
    }
    if (gameplay) {
        d.Int("shell.gameState", gameplay->gameState);
        d.Int("shell.HasBeenSetToNextScreen", gameplay->HasBeenSetToNextScreen);
        // The effects are read here, before Farm writes the records that may end a flight.
        Effects(d, gameplay->effectHandler);
    }
    if (gameGUI) {
        d.Float("hud.HudCurrentPositionX", gameGUI->HudCurrentPositionX);
        d.Float("hud.HudDropIncrease", gameGUI->HudDropIncrease);
    }
    if (Tutorial) {
        d.Int("tutorial.Active", Tutorial->Active);
        d.Int("tutorial.CurrentMessageIndex", Tutorial->CurrentMessageIndex);
        d.Timeline("tutorial.MessageAnimation", Tutorial->MessageAnimation);
    }
    if (LevelMessages) {
        // A missing queue counts as 0, the same as an empty one.
        d.Int("messages.queued",
              LevelMessages->MessageQueue ? int64_t(LevelMessages->MessageQueue->Count()) : 0);
        d.Timeline("messages.WaitBuyAnimation", LevelMessages->WaitBuyAnimation);
    }
    // A borrowed pointer, used only within this call. Without a profile, or one without save data,
    // the player, trophies, campaign and level lines are all left out.
    TSaveData* record = currentProfile ? currentProfile->savedata.get() : nullptr;
    if (record) {
        d.Int("player.gameType", record->gameType, true);
        d.Int("player.unlockedExpertMode", record->unlockedExpertMode, true);
        d.Int("player.unlockedFreeMode", record->unlockedFreeMode, true);
        d.Int("player.unlockedExtraMode", record->unlockedExtraMode, true);
        if (record->trophies)
            d.Record("trophies", [&](const auto& out) { record->trophies->Save(*out); });
        if (record->savegame) {
            const auto& game = *record->savegame;
            if (game.GameProgress)
                d.Record("campaign", [&](const auto& out) { game.GameProgress->Save(out); });
            if (game.LevelProgress)
                d.Record("level", [&](const auto& out) { game.LevelProgress->Save(out); });
        }
    }
    if (Tutorial) d.Record("tutorial", [&](const auto& out) { Tutorial->Save(out); });
    if (LevelMessages) d.Record("messages", [&](const auto& out) { LevelMessages->Save(out); });
    if (gameplay && gameplay->farmplay) Farm(d, *gameplay->farmplay);
    return d.lines;
}

// ParseDump relies on this exact form: an optional star, the path, " = ", the value and a line
// feed.
std::string DumpText(const std::vector<DumpLine>& lines) {
    std::string text;
    for (const DumpLine& line : lines)
        text += (line.saved ? "*" : "") + line.path + " = " + line.value + "\n";
    return text;
}

// Undoes DumpText. "*a.b = 3" becomes a saved line with the path "a.b" and the value "3".
std::vector<DumpLine> ParseDump(const std::string& text) {
    std::vector<DumpLine> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // The first separator splits the line, so a value may hold " = " itself but a path may
        // not. Lines without one are passed over, and empty text gives an empty list.
        const size_t eq = line.find(" = ");
        if (eq == std::string::npos) continue;
        DumpLine d;
        d.saved = !line.empty() && line[0] == '*';
        d.path = line.substr(d.saved ? 1 : 0, eq - (d.saved ? 1 : 0));
        d.value = line.substr(eq + 3);
        lines.push_back(d);
    }
    return lines;
}

// Nothing is realigned after a difference: one extra line on one side is reported as the two paths
// that now face each other. The lists must therefore come from dumps written in the same order.
std::string FirstDifference(const std::vector<DumpLine>& a, const std::vector<DumpLine>& b,
                            bool savedOnly) {
    // Unsaved lines are dropped before the walk, so with savedOnly they cannot shift the
    // positions. The pointers lead into a and b and live no longer than the call.
    std::vector<const DumpLine*> left, right;
    for (const auto& l : a)
        if (!savedOnly || l.saved) left.push_back(&l);
    for (const auto& l : b)
        if (!savedOnly || l.saved) right.push_back(&l);
    const size_t n = std::min(left.size(), right.size());
    for (size_t i = 0; i < n; ++i) {
        if (left[i]->path != right[i]->path)
            return left[i]->path + " / " + right[i]->path + ": the dumps part here";
        if (left[i]->value != right[i]->value)
            return left[i]->path + ": " + left[i]->value + " / " + right[i]->value;
    }
    // All n shared positions agree, so one list is the start of the other, and entry n of the
    // longer one is the first line that the shorter lacks.
    if (left.size() != right.size())
        return (left.size() > n ? left[n]->path : right[n]->path) + ": on one side only";
    return std::string();
}

}  // namespace bwdtest
