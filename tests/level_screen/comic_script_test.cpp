// The comic-script reader: the lines as the game's scripts are read, each command's fields
// checked, and every fault named by its line.
#include <gtest/gtest.h>

#include <string>

#include "frontend/comic_script.h"
#include "platform/core/string_util.h"

namespace {

// Passes a view of the text's bytes with their full length, without a copy, so a NUL inside the
// text reaches the reader. A fault gives an empty result and fills error.
std::optional<ComicScript> Parse(const std::string& text, String& error) {
    return ParseComicScript(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
        error);
}

const std::string kHead = "COMIC1\nSCENE=back\nFIGURE=ada,fig,10,20,mouth,1,-2\n";

TEST(ComicScript, EveryCommandKeepsItsFields) {
    String error;
    // Mixes CRLF and LF line ends and upper and lower case on purpose; the reader has to take both
    // in one script.
    const auto s = Parse(std::string("COMIC1\r\n# a comment\n\nSCENE=back,100,400\r\n") +
                             "FIGURE=ada,fig,10,20,mouth,1,-2\nPOSE=Ada,fig2\nMOVE=ada,300,40,0\n"
                             "TALK=ada,Line 1,ada1_1.ogg,400,200,r\nSOUND=loop.ogg,loop\n"
                             "BIRD=-80,100,1100,90,900\nFIGHT=512,470,1400\nWAIT=12abc\n"
                             "BANDS=in,200\nHIDE=ada\nEND",
                         error);
    ASSERT_TRUE(s) << plat::ToUtf8(error);
    // The comment and the empty line make no command, so the twelve are SCENE at index 0 to END at
    // index 11, in the order written.
    ASSERT_EQ(s->commands.size(), 12u);
    const auto& c = s->commands;
    EXPECT_EQ(c[0].x2, 100);
    EXPECT_EQ(c[0].ticks, 400);
    EXPECT_EQ(c[0].line, 4) << "comments and empty lines count";
    EXPECT_EQ(c[1].mouth, u"mouth");
    EXPECT_EQ(c[1].mouthY, -2);
    // The name is stored as the script spells it, here with a capital, though it refers to the
    // figure ada; the list of figures at the end holds that figure once.
    EXPECT_EQ(c[2].figure, u"Ada") << "figures are named in any case";
    EXPECT_TRUE(c[2].mouth.empty());
    EXPECT_EQ(c[4].voice, u"ada1_1.ogg");
    EXPECT_EQ(c[4].arrow, ComicArrow::Right);
    EXPECT_EQ(c[5].sound, ComicSoundMode::Loop);
    // The same x2 field serves the end of a scene's pan and the end of a bird's flight, so its
    // meaning depends on the command.
    EXPECT_EQ(c[6].x2, 1100);
    // The leading digits of 12abc are read and the rest is ignored, so such a field is not a
    // fault.
    EXPECT_EQ(c[8].ticks, 12) << "numbers as the runtime reads them";
    EXPECT_EQ(c[9].in, 1);
    EXPECT_EQ(c[11].op, ComicOp::End);
    EXPECT_EQ(s->figures, std::vector<String>{u"ada"});
}

TEST(ComicScript, AFaultIsNamedByItsLine) {
    // Each row holds a script with one fault and the beginning of its message. Limits are tried
    // just outside the range, as with a time of 0 and of 60001 where 1 to 60000 is allowed. A
    // script without END is reported at its last line.
    const struct {
        std::string text;
        const char16_t* says;
    } rows[] = {
        {"", u"line 1: the first line"},
        {"COMIC2\nSCENE=back\nEND\n", u"line 1: the first line"},
        {" COMIC1\nEND\n", u"line 1:"},  // nothing is trimmed
        {"COMIC1\nWAIT=5\nEND\n", u"line 2: the first command is a SCENE"},
        {"COMIC1\nSCENE=back\n", u"line 2: the script has no END"},
        {"COMIC1\nSCENE=back\nEND\nWAIT=5\n", u"line 4: a command after END"},
        {"COMIC1\nSCENE=back\nJUMP=3\nEND\n", u"line 3: unknown command 'JUMP'"},
        {"COMIC1\nSCENE=back,100\nEND\n", u"line 2: a pan needs its time"},
        {"COMIC1\nSCENE=\nEND\n", u"line 2: SCENE takes 1 to 3 fields"},
        {kHead + "POSE=bob,fig\nEND\n", u"line 4: the figure 'bob' is not on the scene"},
        {kHead + "HIDE=ada\nTALK=ada,k,,1,1,L\nEND\n", u"line 5: the figure 'ada' is not"},
        {kHead + "SCENE=back\nMOVE=ada,1,1,1\nEND\n", u"line 5: the figure 'ada' is not"},
        {kHead + "FIGURE=bob,fig,1,1,mouth\nEND\n", u"line 4: a mouth needs"},
        {kHead + "TALK=ada,k,,1,1,U\nEND\n", u"line 4: the arrow is L, R or N"},
        {kHead + "TALK=ada,,,1,1,L\nEND\n", u"line 4: the text is empty"},
        // The voice is opened below the speech folder as it stands.
        {kHead + "TALK=ada,k,../ada1.ogg,1,1,L\nEND\n", u"line 4: the voice '../ada1.ogg' is not"},
        {kHead + "TALK=ada,k,a/b.ogg,1,1,L\nEND\n", u"line 4: the voice 'a/b.ogg' is not"},
        {kHead + "TALK=ada,k,Ada1.ogg,1,1,L\nEND\n", u"line 4: the voice 'Ada1.ogg' is not"},
        {kHead + "TALK=ada,k,ada1,1,1,L\nEND\n", u"line 4: the voice 'ada1' is not"},
        {kHead + "TALK=ada,k,ada1.wav,1,1,L\nEND\n", u"line 4: the voice 'ada1.wav' is not"},
        {kHead + "TALK=ada,k,.ogg,1,1,L\nEND\n", u"line 4: the voice '.ogg' is not"},
        {kHead + "SOUND=a.ogg,twice\nEND\n", u"line 4: a sound plays ONCE, LOOP or STOP"},
        {kHead + "WAIT=0\nEND\n", u"line 4: the time 0 is outside 1 to 60000"},
        {kHead + "WAIT=\nEND\n", u"line 4: WAIT takes 1 field"},
        {kHead + "WAIT=,\nEND\n", u"line 4: the time is empty"},
        {kHead + "MOVE=ada,,1,1\nEND\n", u"line 4: x is empty"},
        {kHead + "WAIT=60001\nEND\n", u"line 4: the time 60001 is outside"},
        {kHead + "MOVE=ada,5000,1,1\nEND\n", u"line 4: x 5000 is outside -2048 to 4096"},
        {kHead + "BIRD=1,2,3,4\nEND\n", u"line 4: BIRD takes 5 fields"},
        {kHead + "BANDS=UP,5\nEND\n", u"line 4: the bands come IN or go OUT"},
        {kHead + "END=1\n", u"line 4: END takes no fields"},
        {kHead + "FIGURE=" + std::string(65, 'x') + ",fig,1,1\nEND\n",
         u"line 4: the figure is too long"},
    };
    for (const auto& row : rows) {
        String error;
        EXPECT_FALSE(Parse(row.text, error)) << row.text;
        // Position 0 means the message starts with the expected words, so the line number is
        // checked along with the fault; what follows them is free to change.
        EXPECT_EQ(error.find(row.says), 0u) << row.text << " -> " << plat::ToUtf8(error);
    }
}

TEST(ComicScript, LinesEndAtNulAndSizesAreBounded) {
    String error;
    // A NUL ends a line like a line feed; a CR anywhere is dropped.
    const std::string withNul("COMIC1\0SCENE=ba\rck\0END", 22);
    // The string above is given its length of 22 because a plain literal would end at the first
    // NUL. It reads as three lines, COMIC1, SCENE=back and END, once the CR inside the name is
    // dropped.
    const auto s = Parse(withNul, error);
    ASSERT_TRUE(s) << plat::ToUtf8(error);
    EXPECT_EQ(s->commands[0].name, u"back");
    // Too many figures, too many lines.
    std::string many = "COMIC1\nSCENE=back\n";
    // The condition is <=, so the loop writes one figure more than is allowed.
    for (int i = 0; i <= kComicMaxFigures; ++i)
        many += "FIGURE=f" + std::to_string(i) + ",fig,1,1\n";
    EXPECT_FALSE(Parse(many + "END\n", error));
    EXPECT_NE(error.find(u"too many figures"), String::npos);
    EXPECT_FALSE(Parse("COMIC1\n" + std::string(size_t(kComicMaxLines) + 5, '\n'), error));
    EXPECT_EQ(error, u"line 0: more than 2000 lines");
}

TEST(ComicScript, TheNameCheckFindsTheFirstMissingName) {
    String error;
    const auto s = Parse(kHead + "TALK=ada,Line 1,ada1.ogg,1,1,L\nSOUND=s.ogg,ONCE\nEND\n", error);
    ASSERT_TRUE(s);
    ComicNames names;
    // Each callback answers whether a name exists. The one refused here is the mouth of the FIGURE
    // line; back and fig pass, so the check looks at a figure's mouth as well as its picture.
    names.picture = [](const String& n) { return n != u"mouth"; };
    names.text = [](const String&) { return true; };
    names.sound = [](const String&) { return true; };
    names.voice = [](const String&) { return true; };
    EXPECT_EQ(CheckComicNames(*s, names), u"line 3: no picture 'mouth'");
    // Each step repairs the name found last and breaks a later one, which shows that the check
    // goes on through the script and stops at the first name it misses.
    names.picture = [](const String&) { return true; };
    names.voice = [](const String&) { return false; };
    EXPECT_EQ(CheckComicNames(*s, names), u"line 4: no voice 'ada1.ogg'");
    names.voice = [](const String&) { return true; };
    // An empty callback counts as a name not found; it is not called, which would throw.
    names.sound = nullptr;
    EXPECT_EQ(CheckComicNames(*s, names), u"line 5: no sound 's.ogg'");
}

}  // namespace
