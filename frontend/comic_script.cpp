/*
 * Turns a comic script's bytes into a checked list of commands, and separately checks that the
 * things those commands name exist. The bytes are first cut into lines; then one Reader goes
 * through them in order, each line becoming a ComicCommand or ending the read with a message. The
 * Reader remembers from line to line which figures are known and which are on the scene, so a
 * command is judged by what came before it. CheckComicNames works on the finished script through
 * lookups the caller supplies, which keeps the parsing itself free of the game's resources.
 */
#include "frontend/comic_script.h"

#include <algorithm>
#include <set>

#include "framework/game_sound.h"
#include "platform/core/string_util.h"
#include "studio/studio_text.h"

namespace {

// The lines as the game's other scripts are read: each ends at LF, at a NUL byte or at
// the end; CR bytes are dropped; one byte is one character; a last line feed adds no
// empty line.
std::vector<String> Lines(std::span<const uint8_t> bytes) {
    std::vector<String> lines;
    String line;
    size_t i = 0;
    while (i < bytes.size()) {
        const uint8_t b = bytes[i++];
        if (b == '\n' || b == 0) {
            lines.push_back(line);
            line.clear();
            // Stops at one line over the limit: 2001 lines are enough for Read to refuse the file,
            // and the rest of a huge file is not gathered.
            if (lines.size() > size_t(kComicMaxLines)) return lines;
            continue;
        }
        if (b != '\r') line += static_cast<char16_t>(b);
    }
    // An unfinished last line still counts. Since CR bytes are dropped, a file ending "\n\r" has
    // nothing in line here, yet it gives one more empty line.
    if (!line.empty() || (!bytes.empty() && bytes.back() == '\r')) lines.push_back(line);
    return lines;
}

// Reads one script and is then spent: Read moves script_ out, and the sets, the line number and
// ended_ are not reset.
class Reader {
public:
    std::optional<ComicScript> Read(std::span<const uint8_t> bytes, String& error);

private:
    // Returns false so that a check can report and give up in one statement, with line_ already
    // set to the line being read.
    bool Fail(const String& what) {
        error_ = u"line " + plat::IntToString(line_) + u": " + what;
        return false;
    }
    bool Command(const String& text);
    // Bounds the number of fields, both ends included. Commands must pass this before they index
    // f, as the later checks read fixed positions.
    bool Fields(const StringArray& f, size_t least, size_t most, const String& command) {
        if (f.size() >= least && f.size() <= most) return true;
        if (least == most)
            return Fail(command + u" takes " + plat::IntToString(int64_t(least)) +
                        (least == 1 ? u" field" : u" fields"));
        return Fail(command + u" takes " + plat::IntToString(int64_t(least)) + u" to " +
                    plat::IntToString(int64_t(most)) + u" fields");
    }
    bool Name(const String& value, const String& what, String& out) {
        if (value.empty()) return Fail(what + u" is empty");
        if (value.size() > size_t(kComicMaxName)) return Fail(what + u" is too long");
        out = value;
        return true;
    }
    // Writes out only when the value lies in the range, ends included, so a refused number leaves
    // the command's field as it was.
    bool Number(const String& value, int least, int most, const String& what, int& out) {
        if (value.empty()) return Fail(what + u" is empty");
        const int32_t n = plat::StringToInt(value);
        if (n < least || n > most)
            return Fail(what + u" " + plat::IntToString(n) + u" is outside " +
                        plat::IntToString(least) + u" to " + plat::IntToString(most));
        out = n;
        return true;
    }
    bool Coord(const String& value, const String& what, int& out) {
        return Number(value, kComicMinCoord, kComicMaxCoord, what, out);
    }
    bool Ticks(const String& value, int least, int& out) {
        return Number(value, least, kComicMaxTicks, u"the time", out);
    }
    // The mouth fields from position i on, when there are any.
    bool Mouth(const StringArray& f, size_t i, ComicCommand& c) {
        // Callers have already narrowed the count to either no mouth or all three of its fields (4
        // or 7 for FIGURE, 2 or 5 for POSE), so i + 1 and i + 2 exist whenever i does.
        if (f.size() <= i) return true;
        return Name(f[i], u"the mouth", c.mouth) && Coord(f[i + 1], u"the mouth's x", c.mouthX) &&
               Coord(f[i + 2], u"the mouth's y", c.mouthY);
    }
    // A figure the command may act on: one on the scene.
    bool OnScene(const String& value, ComicCommand& c) {
        if (!Name(value, u"the figure", c.figure)) return false;
        // Figure names match whatever their case, so the sets hold lower-case keys while the
        // command keeps the script's own spelling.
        const String key = plat::Lower(value);
        if (!onScene_.count(key)) return Fail(u"the figure '" + value + u"' is not on the scene");
        return true;
    }

    ComicScript script_;
    // The figures on the scene at this line: emptied by SCENE, shrunk by HIDE. known_ lasts for
    // the whole script, so a figure coming back in a later scene is not counted or listed twice.
    std::set<String> onScene_;
    std::set<String> known_;
    String error_;
    int line_ = 0;
    bool ended_ = false;
};

// Parses one line into a command and appends it only after all its checks have passed. The sets
// may already have changed when a check fails, which does no harm because Read stops at the first
// failure.
bool Reader::Command(const String& text) {
    // Without an equals sign this is npos: substr then takes the whole line as the command and the
    // field list stays empty, which is what a bare END needs.
    const size_t equals = text.find(u'=');
    const String command = plat::Upper(text.substr(0, equals));
    const StringArray f = equals == String::npos
                              ? StringArray{}
                              : zqSplitCommaSeperatedStringIntoLines(text.substr(equals + 1));
    ComicCommand c;
    c.line = line_;
    if (command == u"SCENE") {
        c.op = ComicOp::Scene;
        if (!Fields(f, 1, 3, command) || !Name(f[0], u"the background", c.name)) return false;
        // One field is a still background and three are a background with its pan and time; two
        // pass the range check above and have to be refused here.
        if (f.size() == 2) return Fail(u"a pan needs its time");
        if (f.size() == 3 && (!Number(f[1], 0, 1024, u"the pan", c.x2) || !Ticks(f[2], 1, c.ticks)))
            return false;
        // A new scene starts without figures, as the player hides them all on Scene; each has to
        // be put on again by FIGURE before it can be posed, moved or talk.
        onScene_.clear();
    } else if (command == u"FIGURE") {
        c.op = ComicOp::Figure;
        if (!Fields(f, 4, 7, command)) return false;
        if (f.size() != 4 && f.size() != 7) return Fail(u"a mouth needs its picture, x and y");
        if (!Name(f[0], u"the figure", c.figure) || !Name(f[1], u"the picture", c.name) ||
            !Coord(f[2], u"x", c.x) || !Coord(f[3], u"y", c.y) || !Mouth(f, 4, c))
            return false;
        const String key = plat::Lower(c.figure);
        // The limit counts different names: a seventeenth new one fails, while putting a known
        // figure on again, with another picture or place, is free.
        if (!known_.count(key)) {
            if (known_.size() >= size_t(kComicMaxFigures)) return Fail(u"too many figures");
            known_.insert(key);
            script_.figures.push_back(c.figure);
        }
        onScene_.insert(key);
    } else if (command == u"POSE") {
        c.op = ComicOp::Pose;
        if (!Fields(f, 2, 5, command)) return false;
        if (f.size() != 2 && f.size() != 5) return Fail(u"a mouth needs its picture, x and y");
        if (!OnScene(f[0], c) || !Name(f[1], u"the picture", c.name) || !Mouth(f, 2, c))
            return false;
    } else if (command == u"MOVE") {
        c.op = ComicOp::Move;
        // A time of 0 is allowed here, unlike in the other timed commands, and puts the figure on
        // its point at once.
        if (!Fields(f, 4, 4, command) || !OnScene(f[0], c) || !Coord(f[1], u"x", c.x) ||
            !Coord(f[2], u"y", c.y) || !Ticks(f[3], 0, c.ticks))
            return false;
    } else if (command == u"HIDE") {
        c.op = ComicOp::Hide;
        if (!Fields(f, 1, 1, command) || !OnScene(f[0], c)) return false;
        onScene_.erase(plat::Lower(c.figure));
    } else if (command == u"TALK") {
        c.op = ComicOp::Talk;
        if (!Fields(f, 6, 6, command) || !OnScene(f[0], c) || !Name(f[1], u"the text", c.name) ||
            !Coord(f[3], u"x", c.x) || !Coord(f[4], u"y", c.y))
            return false;
        // An empty voice means a silent bubble, so this field cannot go through Name, which
        // refuses empty values; its length is checked by itself.
        if (f[2].size() > size_t(kComicMaxName)) return Fail(u"the voice is too long");
        // The voice is opened below the speech folder as it stands: a plain lower-case
        // .ogg file name, never a path.
        if (!f[2].empty() && !IsPlainVoiceName(f[2]))
            return Fail(u"the voice '" + f[2] + u"' is not a lower-case .ogg file name");
        c.voice = f[2];
        const String arrow = plat::Upper(f[5]);
        if (arrow == u"L") {
            c.arrow = ComicArrow::Left;
        } else if (arrow == u"R") {
            c.arrow = ComicArrow::Right;
        } else if (arrow == u"N") {
            c.arrow = ComicArrow::None;
        } else {
            return Fail(u"the arrow is L, R or N, not '" + f[5] + u"'");
        }
    } else if (command == u"SOUND") {
        c.op = ComicOp::Sound;
        if (!Fields(f, 2, 2, command) || !Name(f[0], u"the sound", c.name)) return false;
        const String mode = plat::Upper(f[1]);
        if (mode == u"ONCE") {
            c.sound = ComicSoundMode::Once;
        } else if (mode == u"LOOP") {
            c.sound = ComicSoundMode::Loop;
        } else if (mode == u"STOP") {
            c.sound = ComicSoundMode::Stop;
        } else {
            return Fail(u"a sound plays ONCE, LOOP or STOP, not '" + f[1] + u"'");
        }
    } else if (command == u"BIRD") {
        c.op = ComicOp::Bird;
        if (!Fields(f, 5, 5, command) || !Coord(f[0], u"x", c.x) || !Coord(f[1], u"y", c.y) ||
            !Coord(f[2], u"the end's x", c.x2) || !Coord(f[3], u"the end's y", c.y2) ||
            !Ticks(f[4], 1, c.ticks))
            return false;
    } else if (command == u"FIGHT") {
        c.op = ComicOp::Fight;
        if (!Fields(f, 3, 3, command) || !Coord(f[0], u"x", c.x) || !Coord(f[1], u"y", c.y) ||
            !Ticks(f[2], 1, c.ticks))
            return false;
    } else if (command == u"WAIT") {
        c.op = ComicOp::Wait;
        if (!Fields(f, 1, 1, command) || !Ticks(f[0], 1, c.ticks)) return false;
    } else if (command == u"BANDS") {
        c.op = ComicOp::Bands;
        if (!Fields(f, 2, 2, command)) return false;
        const String way = plat::Upper(f[0]);
        if (way != u"IN" && way != u"OUT")
            return Fail(u"the bands come IN or go OUT, not '" + f[0] + u"'");
        c.in = way == u"IN" ? 1 : 0;
        if (!Ticks(f[1], 1, c.ticks)) return false;
    } else if (command == u"END") {
        c.op = ComicOp::End;
        // Even "END=" with nothing after it is refused, since the sign itself is what is tested.
        if (equals != String::npos) return Fail(u"END takes no fields");
        ended_ = true;
    } else {
        // Quotes at most 40 characters, so a long garbled line gives a short message; when there
        // is no equals sign, npos is the larger value and 40 wins.
        return Fail(u"unknown command '" + text.substr(0, std::min(equals, size_t(40))) + u"'");
    }
    // Tested after the command has been parsed, so a first line with wrong fields reports those
    // instead. It ensures that a background is set before anything else is played.
    if (c.op != ComicOp::Scene && script_.commands.empty())
        return Fail(u"the first command is a SCENE");
    script_.commands.push_back(std::move(c));
    return true;
}

std::optional<ComicScript> Reader::Read(std::span<const uint8_t> bytes, String& error) {
    const std::vector<String> lines = Lines(bytes);
    auto failed = [&]() -> std::optional<ComicScript> {
        error = error_;
        return std::nullopt;
    };
    if (lines.size() > size_t(kComicMaxLines)) {
        line_ = 0;
        Fail(u"more than " + plat::IntToString(kComicMaxLines) + u" lines");
        return failed();
    }
    // The version must match exactly: a different case or a trailing space fails. An empty file is
    // caught by the first half, before lines[0] is touched.
    if (lines.empty() || lines[0] != kComicScriptVersion) {
        line_ = 1;
        Fail(u"the first line is not " + String(kComicScriptVersion));
        return failed();
    }
    for (size_t i = 1; i < lines.size(); ++i) {
        line_ = static_cast<int>(i + 1);
        const String& text = lines[i];
        // Blank lines and comments are skipped but still counted, so messages give the number an
        // editor shows. They may also follow END, where a command may not.
        if (text.empty() || text[0] == u'#') continue;
        if (ended_) {
            Fail(u"a command after END");
            return failed();
        }
        if (!Command(text)) return failed();
    }
    // A file cut off at a line's end would otherwise pass as a shorter comic; the message points
    // at the last line.
    if (!ended_) {
        line_ = static_cast<int>(lines.size());
        Fail(u"the script has no END");
        return failed();
    }
    return std::move(script_);
}

}  // namespace

std::optional<ComicScript> ParseComicScript(std::span<const uint8_t> bytes, String& error) {
    error.clear();
    return Reader().Read(bytes, error);
}

String CheckComicNames(const ComicScript& script, const ComicNames& names) {
    auto missing = [](const ComicCommand& c, const String& what, const String& name) {
        return u"line " + plat::IntToString(c.line) + u": no " + what + u" '" + name + u"'";
    };
    auto has = [](const std::function<bool(const String&)>& lookup, const String& name) {
        // A lookup that was not supplied counts as finding nothing, so a script that names such a
        // thing is reported instead of calling an empty function.
        return lookup && lookup(name);
    };
    for (const ComicCommand& c : script.commands) {
        switch (c.op) {
            case ComicOp::Scene:
            case ComicOp::Figure:
            case ComicOp::Pose:
                if (!has(names.picture, c.name)) return missing(c, u"picture", c.name);
                // The mouth is optional, so an empty one is skipped; Scene shares this case and
                // has none.
                if (!c.mouth.empty() && !has(names.picture, c.mouth))
                    return missing(c, u"picture", c.mouth);
                break;
            case ComicOp::Talk:
                if (!has(names.text, c.name)) return missing(c, u"text", c.name);
                if (!c.voice.empty() && !has(names.voice, c.voice))
                    return missing(c, u"voice", c.voice);
                break;
            case ComicOp::Sound:
                if (!has(names.sound, c.name)) return missing(c, u"sound", c.name);
                break;
            default:
                break;
        }
    }
    return {};
}

String ComicScriptName(int n) {
    return u"comic" + plat::IntToString(n) + u".dat";
}
