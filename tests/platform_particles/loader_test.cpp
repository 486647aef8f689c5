// The effects library reader: paths, attributes, defaults and every failure path.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "particle_fixtures.h"
#include "platform/core/errors.h"
#include "platform/graphics/pixmap.h"
#include "platform/particles/effects_library.h"
#include "platform/particles/particle_manager.h"
#include "platform/particles/particle_templates.h"
#include "platform/services.h"
#include "platform/system/recording_system.h"

using namespace particles_test;
using plat::EffectsLibraryPtr;

namespace {

// GoogleTest builds a new fixture object per test, so a test starts with a freshly installed Null
// platform and an empty folder of its own. The folder is a member, so it is removed after TearDown
// has shut the platform down.
class Loader : public ::testing::Test {
protected:
    void SetUp() override { plat::InstallPlatform(plat::Backend::Null); }
    void TearDown() override { plat::ShutdownPlatform(); }

    // The body goes in between the EFFECTS tags that the Library fixture writes, next to one shape
    // of index 1, so an emitter here can ask for SHAPE_INDEX 1 without declaring it. The graphs
    // are compiled. A second call in the same test overwrites lib.eff.
    EffectsLibraryPtr Load(const std::string& body) {
        return plat::LoadEffects(WriteLibrary(dir, "lib.eff", body), true);
    }
    // Holds what was recorded since the platform was installed or the record last cleared, so a
    // test that loops over cases has to clear the record before it counts.
    std::vector<plat::RecordedMessage> Alerts() const { return plat::RecordedSystem()->Messages(); }

    TempDir dir;
};

// The longest DATA.XML the reader takes, and an empty library of exactly `size` bytes.
constexpr size_t kXmlLimit = size_t(4) << 20;
// The size must be at least 19, the 9 characters of the opening tag plus the 10 of the closing
// one; below that the unsigned subtraction wraps round. The spaces between the tags make up the
// rest, so the XML stays well formed at whatever length is asked for.
std::string Padded(size_t size) {
    const std::string open = "<EFFECTS>", close = "</EFFECTS>";
    return open + std::string(size - open.size() - close.size(), ' ') + close;
}

// These are the names that LoadParticleEffects looks for, in the order in which Problem() lists
// the missing ones.
const std::string kSixTemplates =
    "<EFFECT NAME=\"Fly\"/><EFFECT NAME=\"End\"/><EFFECT NAME=\"Star\"/>"
    "<EFFECT NAME=\"Trophy\"/><EFFECT NAME=\"Combo\"/><EFFECT NAME=\"Harvest\"/>";

// Lookup ignores case but needs the whole name: "Flyer" does not fall back to "Fly", and an empty
// path finds nothing. The effect keeps the spelling of the file, so a lookup of "fly" still
// reports "Fly".
TEST_F(Loader, SixTemplatesFoundWhateverTheCase) {
    auto lib = Load(kSixTemplates);
    ASSERT_TRUE(lib);
    for (const char16_t* path :
         {u"Fly", u"fly", u"FLY", u"hArVeSt", u"END", u"star", u"Trophy", u"combo"}) {
        EXPECT_TRUE(lib->GetEffect(path)) << plat::ToUtf8(path);
    }
    EXPECT_FALSE(lib->GetEffect(u"Flyer"));
    EXPECT_FALSE(lib->GetEffect(u""));
    EXPECT_EQ(lib->GetEffect(u"fly")->Name(), u"Fly");
}

TEST_F(Loader, LoadParticleEffectsTakesTheSixAndSetsTheFrequency) {
    WriteLibrary(dir, "effects.eff", kSixTemplates);
    // A frequency other than the expected one is set first, so the 240 checked below can only come
    // from LoadParticleEffects. One update then lasts 1000 / 240, about 4.17 ms.
    plat::SetUpdateFrequency(30);
    // The caller passes just the folder, with its closing slash; the name effects.eff comes from
    // the function.
    auto t = plat::LoadParticleEffects(plat::FromUtf8(dir.Path().string() + "/"));
    EXPECT_TRUE(t.Complete()) << plat::ToUtf8(t.Problem());
    EXPECT_EQ(t.fly->Name(), u"Fly");
    EXPECT_EQ(t.harvest->Name(), u"Harvest");
    EXPECT_DOUBLE_EQ(plat::UpdateFrequency(), 240.0);
    EXPECT_DOUBLE_EQ(plat::UpdateTime(), 1000.0 / 240.0);
}

// A folder's name becomes the first part of the path, so its effects are found under "game/fly"
// and not under the bare name. LoadParticleEffects looks for bare names, which is why an effect
// inside a folder does not count as a template.
TEST_F(Loader, TemplatesInsideAFolderAreNotTemplates) {
    auto lib = Load(
        "<FOLDER NAME=\"Game\"><EFFECT NAME=\"Fly\"/><FOLDER NAME=\"Inner\">"
        "<EFFECT NAME=\"Star\"/></FOLDER></FOLDER>");
    ASSERT_TRUE(lib);
    EXPECT_FALSE(lib->GetEffect(u"Fly"));
    EXPECT_TRUE(lib->GetEffect(u"game/fly"));
    // A folder inside a folder is skipped with its effects.
    EXPECT_FALSE(lib->GetEffect(u"Game/Inner/Star"));
    // The skipped effect must not turn up under its bare name either, and the count of 1 shows
    // that it was not stored under some other path.
    EXPECT_FALSE(lib->GetEffect(u"Star"));
    EXPECT_EQ(lib->EffectCount(), 1u);

    // Missing templates make the set incomplete, naming what is missing.
    WriteLibrary(dir, "effects.eff", "<FOLDER NAME=\"\"><EFFECT NAME=\"Fly\"/></FOLDER>");
    auto t = plat::LoadParticleEffects(plat::FromUtf8(dir.Path().string() + "/"));
    // The library itself loaded, so the pointer is set although the set is incomplete. A caller
    // has to ask Complete() and not just test the library.
    EXPECT_TRUE(t.library);
    EXPECT_FALSE(t.Complete());
    EXPECT_EQ(t.Problem(), u"missing effects: Fly, End, Star, Trophy, Combo, Harvest");
}

// Effects and emitters alternate along a path: effect, emitter, sub-effect, emitter. When two
// effects share a path the later one wins, so Burst has type 2 and the first entry, without
// emitters, is gone.
TEST_F(Loader, PathsOfEmittersAndNestedEffectsAndLaterEntriesReplace) {
    auto lib = Load(
        "<EFFECT NAME=\"Burst\" TYPE=\"1\"/>"
        "<EFFECT NAME=\"Burst\" TYPE=\"2\"><PARTICLE NAME=\"Sparks\">"
        "<EFFECT NAME=\"Tail\"><PARTICLE NAME=\"Dust\"/></EFFECT></PARTICLE></EFFECT>");
    ASSERT_TRUE(lib);
    EXPECT_EQ(lib->GetEffect(u"burst")->Def().type, 2);
    // A null result has to stop the test here, because the lines below read through these two
    // pointers.
    ASSERT_TRUE(lib->GetEmitter(u"Burst/Sparks"));
    ASSERT_TRUE(lib->GetEffect(u"Burst/Sparks/Tail"));
    EXPECT_TRUE(lib->GetEmitter(u"BURST/SPARKS/TAIL/DUST"));
    EXPECT_EQ(lib->GetEffect(u"Burst/Sparks/Tail")->Path(), u"Burst/Sparks/Tail");
    // A sub-effect belongs to the emitter that encloses it, not to the outer effect.
    EXPECT_EQ(lib->GetEmitter(u"Burst/Sparks")->effects.size(), 1u);
}

// Nearly all the values differ from 0, so an attribute that was not read would show up as a wrong
// number. Several emitter settings are given twice, as an attribute and as a child element, to fix
// which of them wins.
TEST_F(Loader, EffectAndEmitterAttributes) {
    auto lib = Load(
        "<EFFECT TYPE=\"3\" EMITATPOINTS=\"1\" MAXGX=\"5\" MAXGY=\"6\" EMISSION_TYPE=\"2\" "
        "ELLIPSE_ARC=\"90\" EFFECT_LENGTH=\"1500\" UNIFORM=\"1\" NAME=\"A\" HANDLE_CENTER=\"1\" "
        "HANDLE_X=\"7\" HANDLE_Y=\"12.7\" TRAVERSE_EDGE=\"1\" END_BEHAVIOUR=\"2\">"
        "<ANIMATION_PROPERTIES FRAMES=\"32\" ZOOM=\"1.5\" LOOPED=\"1\"/>"
        "<PARTICLE NAME=\"p\" BLENDMODE=\"4\" RELATIVE=\"1\" LAYER=\"2\" ONE_SHOT=\"0\" "
        "ANGLE_TYPE=\"1\" ANGLE_OFFSET=\"45\" COLOR_REPEAT=\"3\">"
        "<SHAPE_INDEX> 1 </SHAPE_INDEX><ONE_SHOT VALUE=\"1\"/><ANGLE_TYPE VALUE=\"2\"/>"
        "<ANGLE_TYPE VALUE=\"0\"/><LOCK_ANGLE VALUE=\"1\"/><HANDLE_CENTERED VALUE=\"1\"/>"
        "</PARTICLE></EFFECT>");
    ASSERT_TRUE(lib);
    const auto& e = lib->GetEffect(u"A")->Def();
    EXPECT_EQ(e.type, 3);
    EXPECT_TRUE(e.emitAtPoints);
    EXPECT_EQ(e.maxGX, 5);
    EXPECT_EQ(e.maxGY, 6);
    EXPECT_EQ(e.emissionType, 2);
    EXPECT_FLOAT_EQ(e.ellipseArc, 90.0f);
    EXPECT_EQ(e.effectLength, 1500);
    EXPECT_TRUE(e.uniform && e.handleCenter && e.traverseEdge);
    EXPECT_EQ(e.handleX, 7);
    EXPECT_EQ(e.handleY, 12);  // read as an integer
    EXPECT_EQ(e.endBehaviour, 2);
    EXPECT_FALSE(e.distanceSetByLife);  // missing: 0
    EXPECT_EQ(e.animation.frames, 32);
    EXPECT_FLOAT_EQ(e.animation.zoom, 1.5f);
    EXPECT_TRUE(e.animation.looped);
    ASSERT_EQ(e.emitters.size(), 1u);
    const auto& m = *e.emitters[0];
    EXPECT_EQ(m.blendMode, 4);
    EXPECT_TRUE(m.relative);
    EXPECT_EQ(m.layer, 2);
    // Child elements override the attributes, the last one winning.
    EXPECT_TRUE(m.oneShot);
    EXPECT_EQ(m.angleType, 0);
    EXPECT_TRUE(m.lockAngle);
    EXPECT_TRUE(m.handleCentered);
    EXPECT_EQ(m.angleOffset, 45);
    EXPECT_EQ(m.colorRepeat, 3);
    // The index was written as " 1 " with blanks around it. It still has to be read as 1 and
    // resolved to the strip shape that the Library fixture adds.
    ASSERT_TRUE(m.shape);
    EXPECT_EQ(m.shape->index, 1);
}

// A missing number reads as 0 for other attributes, but here both an explicit 0 and a missing
// value have to come out as 1. A negative direction is kept as it is.
TEST_F(Loader, AnimationDirectionZeroOrMissingReadsAsForwards) {
    auto lib = Load(
        "<EFFECT NAME=\"A\"><PARTICLE NAME=\"zero\" ANIMATION_DIRECTION=\"0\"/>"
        "<PARTICLE NAME=\"none\"/><PARTICLE NAME=\"back\" ANIMATION_DIRECTION=\"-1\"/>"
        "</EFFECT>");
    ASSERT_TRUE(lib);
    EXPECT_EQ(lib->GetEmitter(u"A/zero")->animationDirection, 1);
    EXPECT_EQ(lib->GetEmitter(u"A/none")->animationDirection, 1);
    EXPECT_EQ(lib->GetEmitter(u"A/back")->animationDirection, -1);
}

TEST_F(Loader, CurvesAreReadExceptUnderTheColourGraphs) {
    // The same curve text goes under the red, blue and alpha graphs, so a difference in the result
    // comes from the graph and not from the input.
    const std::string curve =
        "<CURVE LEFT_CURVE_POINT_X=\"0.1\" LEFT_CURVE_POINT_Y=\"2\" RIGHT_CURVE_POINT_X=\"0.3\" "
        "RIGHT_CURVE_POINT_Y=\"4\"/>";
    const std::string later =
        "<CURVE LEFT_CURVE_POINT_X=\"0.2\" LEFT_CURVE_POINT_Y=\"5\" RIGHT_CURVE_POINT_X=\"0.4\" "
        "RIGHT_CURVE_POINT_Y=\"6\"/>";
    auto lib = Load(
        "<EFFECT NAME=\"A\"><PARTICLE NAME=\"p\">"
        "<RED_OVERTIME FRAME=\"0.25\" VALUE=\"128\">" +
        curve +
        "</RED_OVERTIME>"
        "<BLUE_OVERTIME FRAME=\"0\" VALUE=\"1\">" +
        curve +
        "</BLUE_OVERTIME>"
        "<ALPHA_OVERTIME FRAME=\"0.25\" VALUE=\"0.5\">" +
        curve + later + "</ALPHA_OVERTIME></PARTICLE></EFFECT>");
    ASSERT_TRUE(lib);
    const auto& g = lib->GetEmitter(u"A/p")->graphs;
    ASSERT_EQ(g[plat::kEmRedOvertime].Keys().size(), 1u);
    const auto& red = g[plat::kEmRedOvertime].Keys()[0];
    // The CURVE child is ignored, but the frame and value of its key are still read.
    EXPECT_FALSE(red.curved);
    EXPECT_FLOAT_EQ(red.frame, 0.25f);
    EXPECT_FLOAT_EQ(red.value, 128.0f);
    EXPECT_FALSE(g[plat::kEmBlueOvertime].Keys()[0].curved);
    // Two curves stand under this one key. The first would give 0.1, 2, 0.3 and 4, so the numbers
    // below show that the second replaced it completely.
    const auto& alpha = g[plat::kEmAlphaOvertime].Keys()[0];
    EXPECT_TRUE(alpha.curved);
    EXPECT_FLOAT_EQ(alpha.leftX, 0.2f);  // the last CURVE counts
    EXPECT_FLOAT_EQ(alpha.leftY, 5.0f);
    EXPECT_FLOAT_EQ(alpha.rightX, 0.4f);
    EXPECT_FLOAT_EQ(alpha.rightY, 6.0f);
}

// An effect without a STRETCH key gets one at frame 0 with value 1, and that holds for sub-effects
// as well as for top-level effects.
TEST_F(Loader, EffectWithoutStretchGetsOneKey) {
    auto lib = Load(
        "<EFFECT NAME=\"A\"><PARTICLE NAME=\"p\"><EFFECT NAME=\"Sub\"/></PARTICLE>"
        "</EFFECT><EFFECT NAME=\"B\">" +
        Key("STRETCH", 100, 3) + Key("STRETCH", 200, 4) + "</EFFECT>");
    ASSERT_TRUE(lib);
    for (const char16_t* path : {u"A", u"A/p/Sub"}) {
        const auto& keys = lib->GetEffect(path)->Def().graphs[plat::kEffStretch].Keys();
        ASSERT_EQ(keys.size(), 1u);
        EXPECT_FLOAT_EQ(keys[0].frame, 0.0f);
        EXPECT_FLOAT_EQ(keys[0].value, 1.0f);
    }
    // B's first key stands at frame 100, not 0. The size of 2 shows that the default is added only
    // to an empty graph, not put in front of existing keys.
    const auto& b = lib->GetEffect(u"B")->Def().graphs[plat::kEffStretch].Keys();
    ASSERT_EQ(b.size(), 2u);
    EXPECT_FLOAT_EQ(b[0].value, 3.0f);
    // No other graph receives a key of its own.
    EXPECT_TRUE(lib->GetEffect(u"A")->Def().graphs[plat::kEffAmount].Empty());
}

// AMOUNT rises from 2 at frame 0 to 4 at frame 1000, so halfway, at 500, it is 3. The compiled
// graph is allowed a small error there, while the raw keys must give the value exactly. The
// unknown element in the emitter must not stop the load.
TEST_F(Loader, GraphKeysAreReadAndCompiled) {
    auto lib = Load("<EFFECT NAME=\"A\">" + Key("AMOUNT", 0, 2) + Key("AMOUNT", 1000, 4) +
                    "<PARTICLE NAME=\"p\">" + Key("BASE_SPEED", 0, 100) +
                    Key("ALPHA_OVERTIME", 0, 1) + Key("ALPHA_OVERTIME", 1, 0) +
                    "<UNKNOWN_GRAPH FRAME=\"0\" VALUE=\"9\"/></PARTICLE></EFFECT>");
    ASSERT_TRUE(lib);
    const auto& amount = lib->GetEffect(u"A")->Def().graphs[plat::kEffAmount];
    EXPECT_TRUE(amount.Compiled());
    EXPECT_NEAR(amount.Get(500), 3.0f, 0.02f);
    const auto& m = *lib->GetEmitter(u"A/p");
    // This graph runs over frames 0 to 1 rather than milliseconds: falling from 1 to 0, it is 0.5
    // at 0.5.
    EXPECT_NEAR(m.graphs[plat::kEmAlphaOvertime].Get(0.5f), 0.5f, 0.01f);
    // A graph with a single key is constant, so a frame well past that key still gives its value.
    EXPECT_FLOAT_EQ(m.graphs[plat::kEmBaseSpeed].Get(123), 100.0f);

    // Without compiling the same values come straight from the keys.
    auto raw = plat::LoadEffects(dir.File("lib.eff"), false);
    ASSERT_TRUE(raw);
    EXPECT_FALSE(raw->GetEffect(u"A")->Def().graphs[plat::kEffAmount].Compiled());
    EXPECT_FLOAT_EQ(raw->GetEffect(u"A")->Def().graphs[plat::kEffAmount].Get(500), 3.0f);
}

TEST_F(Loader, ShapesAndTheirMembers) {
    // Any SHAPES child is a shape; member names match without regard to case; the
    // URL's folder part ('/' or '\') is dropped; an emitter takes the first shape of
    // its index, or none.
    const std::string xml =
        "<EFFECTS><SHAPES><IMAGE URL=\"a/b/One.PNG\" WIDTH=\"4\" HEIGHT=\"4\" FRAMES=\"4\" "
        "INDEX=\"3\"/><ANYTHING URL=\"c:\\x\\two.png\" INDEX=\"3\"/></SHAPES>"
        "<EFFECT NAME=\"A\"><PARTICLE NAME=\"p\"><SHAPE_INDEX>3</SHAPE_INDEX></PARTICLE>"
        "<PARTICLE NAME=\"q\"><SHAPE_INDEX>9</SHAPE_INDEX></PARTICLE></EFFECT></EFFECTS>";
    // The member names differ in case from what the reader and the URLs ask for. One picture is
    // stored and the other deflated, so both ways of packing are read.
    WriteZip(dir.Path() / "s.eff",
             {{"data.xml", xml}, {"one.png", Png(), false}, {"TWO.png", Png(), true}});
    auto lib = plat::LoadEffects(dir.File("s.eff"));
    ASSERT_TRUE(lib);
    ASSERT_EQ(lib->Shapes().size(), 2u);
    EXPECT_EQ(lib->Shapes()[0]->fileName, u"One.PNG");
    EXPECT_EQ(lib->Shapes()[1]->fileName, u"two.png");
    // Cut into its frames; without WIDTH the whole picture is one frame.
    EXPECT_EQ(lib->Shapes()[0]->frames, 4);
    EXPECT_EQ(lib->Shapes()[0]->frameWidth, 4);
    EXPECT_EQ(lib->Shapes()[1]->frames, 1);
    EXPECT_EQ(lib->Shapes()[1]->frameWidth, 16);
    EXPECT_EQ(lib->Shapes()[1]->frameHeight, 4);
    // Both shapes carry index 3, and the first in file order is taken. Index 9 matches none, which
    // leaves the emitter without a shape but does not fail the load.
    EXPECT_EQ(lib->GetEmitter(u"A/p")->shape, lib->Shapes()[0]);
    EXPECT_FALSE(lib->GetEmitter(u"A/q")->shape);
}

// The file starts with the UTF-8 byte order mark, yet the single byte E9 after it must still be
// read as Latin-1, where it is U+00E9. Read as UTF-8, that byte followed by a quote would be
// invalid. The second lookup shows that case is also ignored outside ASCII.
TEST_F(Loader, TextIsLatin1AndAByteOrderMarkIsSkipped) {
    const std::string xml = "\xEF\xBB\xBF<EFFECTS><EFFECT NAME=\"Caf\xE9\"/></EFFECTS>";
    WriteZip(dir.Path() / "l.eff", {{"DATA.XML", xml}});
    auto lib = plat::LoadEffects(dir.File("l.eff"));
    ASSERT_TRUE(lib);
    EXPECT_TRUE(lib->GetEffect(u"Caf\u00e9"));
    EXPECT_TRUE(lib->GetEffect(u"CAF\u00c9"));
}

// One bad file and the way its refusal has to show: either a RuntimeError and no alert, or a null
// library and exactly one alert.
struct Failure {
    const char* what;
    std::vector<ZipMember> members;  // empty: a file that is not a zip archive
    const char16_t* alert;           // null: thrown
};

TEST_F(Loader, FailuresGiveTheirMessages) {
    // Trouble in getting at DATA.XML throws: no archive, no such member, or a text above the
    // limit. Trouble with its content gives an alert and a null result. The root name is
    // case-sensitive, unlike member names and effect paths, so "effects" in small letters is
    // refused.
    const Failure cases[] = {
        {"not a zip", {}, nullptr},
        {"no DATA.XML", {{"other.xml", "<EFFECTS/>"}}, nullptr},
        {"not XML", {{"DATA.XML", "<EFFECTS><EFFECT></EFFECTS>"}}, u"Not a valid effects library"},
        {"empty XML", {{"DATA.XML", ""}}, u"Not a valid effects library"},
        {"wrong root", {{"DATA.XML", "<effects/>"}}, u"Not a valid effects file"},
        {"DATA.XML over 4 MB", {{"DATA.XML", Padded(kXmlLimit + 1)}}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one recorder. Without clearing it, the alert of an earlier case would be
        // counted again in a later one.
        plat::RecordedSystem()->ClearRecord();
        const auto path = dir.Path() / "bad.eff";
        // Takes away the file of the case before, so that no case can read its predecessor's
        // archive.
        std::filesystem::remove(path);
        if (c.members.empty()) {
            FILE* f = std::fopen(path.string().c_str(), "wb");
            // The text begins with the signature of a zip member, but no central directory
            // follows, so a reader that looked only at the first bytes would be misled.
            std::fputs("PK\x03\x04 this is not really an archive", f);
            std::fclose(f);
        } else {
            WriteZip(path, c.members);
        }
        if (!c.alert) {
            try {
                plat::LoadEffects(dir.File("bad.eff"));
                ADD_FAILURE() << "no error thrown";
            } catch (const plat::RuntimeError& e) {
                EXPECT_EQ(e.Message(), u"Error loading effects file!");
            }
            EXPECT_TRUE(Alerts().empty());
        } else {
            EXPECT_FALSE(plat::LoadEffects(dir.File("bad.eff")));
            ASSERT_EQ(Alerts().size(), 1u);
            EXPECT_EQ(Alerts()[0].text, c.alert);
        }
    }
    // A text of exactly the limit still loads.
    WriteZip(dir.Path() / "full.eff", {{"DATA.XML", Padded(kXmlLimit)}});
    EXPECT_TRUE(plat::LoadEffects(dir.File("full.eff")));
    // A missing file is not a readable archive either.
    EXPECT_THROW(plat::LoadEffects(dir.File("nowhere.eff")), plat::RuntimeError);
    // An empty path: no library and no message.
    plat::RecordedSystem()->ClearRecord();
    EXPECT_FALSE(plat::LoadEffects(u""));
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(Loader, ShapesThatFailToLoadMeanNoLibrary) {
    const std::string xml =
        "<EFFECTS><EFFECT NAME=\"Fly\"/><SHAPES><S URL=\"gone.png\" INDEX=\"1\"/>"
        "<S URL=\"ok.png\" INDEX=\"2\"/><S URL=\"junk.png\" INDEX=\"3\"/>"
        "<S URL=\"ok.png\" WIDTH=\"4\" HEIGHT=\"4\" FRAMES=\"5\" INDEX=\"4\"/></SHAPES></EFFECTS>";
    WriteZip(dir.Path() / "s.eff",
             {{"DATA.XML", xml}, {"ok.png", Png()}, {"junk.png", "not a picture at all"}});
    std::vector<String> log;
    EXPECT_FALSE(plat::LoadEffects(dir.File("s.eff"), true, &log));
    // Loading goes on after a failure, so the log names every bad shape in file order, while the
    // user gets a single message box.
    EXPECT_EQ(log, (std::vector<String>{u"ERROR - Could not load gone.png",
                                        u"ERROR - Could not load junk.png",
                                        u"ERROR - Could not load ok.png"}));
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0].text,
              u"Problems loading the shapes for the effects library, check debuglog");

    // LoadParticleEffects then has no library, and says so.
    std::filesystem::copy_file(dir.Path() / "s.eff", dir.Path() / "effects.eff");
    // The refusal does not come out as an exception: the result is an incomplete set, whose
    // problem is the missing library rather than a list of effects.
    auto t = plat::LoadParticleEffects(plat::FromUtf8(dir.Path().string() + "/"));
    EXPECT_FALSE(t.Complete());
    EXPECT_EQ(t.Problem(), u"no effects library");
}

// One large, well-compressed picture named by shape after shape: the shapes stop at
// their pixel budget instead of holding the picture again and again.
TEST_F(Loader, ShapesShareOnePixelBudget) {
    const int w = 4096, h = 2048;  // two such pictures fill the budget
    // Guards the numbers of this test. One picture has 8388608 pixels and two have 16777216, the
    // whole budget; if the budget changes, the cases below no longer lie on either side of it.
    ASSERT_EQ(std::int64_t(w) * h * 2, plat::EffectsLibrary::kMaxShapePixels);
    auto picture = plat::CreatePixmap(w, h);
    picture->ClearPixels(0xffffffffu);
    ASSERT_TRUE(plat::SavePixmapPNG(picture, dir.File("big.png"), 1));
    // Binary mode keeps the bytes of the PNG as they are, ready to be packed into the test
    // archives.
    std::ifstream in(dir.Path() / "big.png", std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(in)), {});
    // Builds a library in which every shape names the same picture under its own index, so the
    // archive stays small however many shapes there are.
    auto shapes = [](int count) {
        std::string xml = "<EFFECTS><SHAPES>";
        for (int i = 1; i <= count; ++i)
            xml += "<S URL=\"big.png\" INDEX=\"" + std::to_string(i) + "\"/>";
        return xml + "</SHAPES></EFFECTS>";
    };
    struct Case {
        int shapes;
        bool loads;
    } cases[] = {{2, true}, {3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shapes);
        plat::RecordedSystem()->ClearRecord();
        WriteZip(dir.Path() / "big.eff", {{"DATA.XML", shapes(c.shapes)}, {"big.png", png}});
        std::vector<String> log;
        const auto lib = plat::LoadEffects(dir.File("big.eff"), true, &log);
        EXPECT_EQ(lib != nullptr, c.loads);
        if (c.loads) {
            EXPECT_EQ(lib->Shapes().size(), size_t(c.shapes));
            EXPECT_TRUE(log.empty());
        } else {
            // A single line in the log: the first two shapes were still accepted and the third was
            // the one refused.
            EXPECT_EQ(log, std::vector<String>{u"ERROR - Could not load big.png"});
            ASSERT_EQ(Alerts().size(), 1u);
        }
    }
}

TEST_F(Loader, HostileNumbersStayBounded) {
    // Huge and odd numbers load; graphs stay finite and their tables small.
    auto lib = Load("<EFFECT NAME=\"A\" MAXGX=\"99999999999999\" EFFECT_LENGTH=\"-5\">" +
                    Key("AMOUNT", 0, 1) + Key("AMOUNT", 3e38f, 2) +
                    "<AMOUNT FRAME=\"nan\" VALUE=\"inf\"/><PARTICLE NAME=\"p\" LAYER=\"-4\">"
                    "<SHAPE_INDEX>x</SHAPE_INDEX></PARTICLE></EFFECT>");
    ASSERT_TRUE(lib);
    const auto& d = lib->GetEffect(u"A")->Def();
    // A number too large for an int is held at the largest int instead of wrapping round.
    EXPECT_EQ(d.maxGX, 2147483647);
    const auto& amount = d.graphs[plat::kEffAmount];
    // The key with the odd numbers is kept, not dropped, so there are three.
    ASSERT_EQ(amount.Keys().size(), 3u);
    EXPECT_FLOAT_EQ(amount.Keys()[0].frame, 0.0f);  // the NaN frame read as 0
    // Frame 1e30 lies between the keys at 0 and 3e38. A table with an entry for every few units of
    // that span could not be held in memory.
    EXPECT_TRUE(std::isfinite(amount.Get(1e30f)));
    // The one shape in the archive has index 1, so an index that is not a number must not end up
    // on it.
    EXPECT_FALSE(lib->GetEmitter(u"A/p")->shape);
}

}  // namespace
