// The effects library reader.
//
// DATA.XML element tree (names upper-case and compared exactly; unknown elements are
// skipped; a missing attribute reads as 0 or the empty string):
//   EFFECTS                       root; all SHAPES are read before any effect
//     SHAPES / <any>              one shape: URL, WIDTH, HEIGHT, FRAMES, INDEX
//     EFFECT                      a top-level effect, path NAME
//     FOLDER NAME / EFFECT        an effect of the folder, path folder + "/" + NAME
//   EFFECT                        attributes (see EffectDef); children:
//     ANIMATION_PROPERTIES, one element per key of the 15 effect graphs, PARTICLE
//   PARTICLE                      an emitter, path effect path + "/" + NAME; children
//                                 in document order: SHAPE_INDEX (text), the value
//                                 overrides (VALUE), keys of the 31 emitter graphs,
//                                 EFFECT (a sub-effect, path emitter path + "/" + NAME)
//   key                           FRAME, VALUE; an optional CURVE child (the last one
//                                 counts) with the left and right control points,
//                                 ignored under the three colour graphs.
#include "platform/particles/effects_library.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <unzip.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/core/errors.h"
#include "platform/graphics/image.h"
#include "platform/particles/particle_gfx.h"
#include "platform/particles/particle_manager.h"
#include "platform/system/system_services.h"

namespace plat {

namespace {

// Short names for the two axes, which keep the tables below readable: a graph runs either over the
// effect's time or over one particle's life.
constexpr GraphAxis kTime = GraphAxis::EffectTime;
constexpr GraphAxis kLife = GraphAxis::ParticleLife;

// A row's position is the graph's id: EffectGraphInfo, the EffectDef constructor and ReadGraphKey
// all index by it. Moving a row without renumbering the ids would send keys to the wrong graph.
// The last column is the default value handed to each new graph.
const GraphInfo kEffectGraphs[kEffectGraphCount] = {
    {"AMOUNT", kTime, 1.0f},        {"LIFE", kTime, 1.0f},       {"SIZEX", kTime, 1.0f},
    {"SIZEY", kTime, 1.0f},         {"VELOCITY", kTime, 1.0f},   {"WEIGHT", kTime, 1.0f},
    {"SPIN", kTime, 1.0f},          {"ALPHA", kTime, 1.0f},      {"EMISSIONANGLE", kTime, 0.0f},
    {"EMISSIONRANGE", kTime, 0.0f}, {"AREA_WIDTH", kTime, 0.0f}, {"AREA_HEIGHT", kTime, 0.0f},
    {"ANGLE", kTime, 0.0f},         {"STRETCH", kTime, 1.0f},    {"GLOBAL_ZOOM", kTime, 1.0f},
};

// Ordered by graph id like the table above. LIFE and AMOUNT stand in both tables, and the
// enclosing element decides which one applies. The names are compared whole, so
// DIRECTION_VARIATION (effect time) and DIRECTION_VARIATIONOT (particle life) do not clash.
const GraphInfo kEmitterGraphs[kEmitterGraphCount] = {
    {"LIFE", kTime, 1000.0f},
    {"AMOUNT", kTime, 0.0f},
    {"BASE_SPEED", kTime, 0.0f},
    {"BASE_WEIGHT", kTime, 0.0f},
    {"BASE_SIZE_X", kTime, 0.0f},
    {"BASE_SIZE_Y", kTime, 0.0f},
    {"BASE_SPIN", kTime, 0.0f},
    {"LIFE_VARIATION", kTime, 0.0f},
    {"AMOUNT_VARIATION", kTime, 0.0f},
    {"VELOCITY_VARIATION", kTime, 0.0f},
    {"WEIGHT_VARIATION", kTime, 0.0f},
    {"SIZE_X_VARIATION", kTime, 0.0f},
    {"SIZE_Y_VARIATION", kTime, 0.0f},
    {"SPIN_VARIATION", kTime, 0.0f},
    {"DIRECTION_VARIATION", kTime, 0.0f},
    {"ALPHA_OVERTIME", kLife, 1.0f},
    {"VELOCITY_OVERTIME", kLife, 1.0f},
    {"WEIGHT_OVERTIME", kLife, 1.0f},
    {"SCALE_X_OVERTIME", kLife, 1.0f},
    {"SCALE_Y_OVERTIME", kLife, 1.0f},
    {"SPIN_OVERTIME", kLife, 1.0f},
    {"DIRECTION", kLife, 0.0f},
    {"DIRECTION_VARIATIONOT", kLife, 1.0f},
    {"FRAMERATE_OVERTIME", kLife, 30.0f},
    {"STRETCH_OVERTIME", kLife, 0.0f},
    {"RED_OVERTIME", kLife, 255.0f},
    {"GREEN_OVERTIME", kLife, 255.0f},
    {"BLUE_OVERTIME", kLife, 255.0f},
    {"GLOBAL_VELOCITY", kTime, 1.0f},
    {"EMISSION_ANGLE", kTime, 0.0f},
    {"EMISSION_RANGE", kTime, 0.0f},
};

// A zip member may not be larger than this (DATA.XML or a picture).
constexpr std::size_t kMaxMemberBytes = 64u << 20;
// Nor DATA.XML larger than this: its element tree takes many times the text's size, and
// a real library's text is a few tens of kilobytes.
constexpr std::size_t kMaxXmlBytes = 4u << 20;

const String kErrorLoading = u"Error loading effects file!";
const String kAlertTitle = u"Error";

// ---- Attributes ---------------------------------------------------------------

bool NameIs(const xmlNode* node, const char* name) {
    return std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// The tree also holds the white space and comments between elements as sibling nodes; the loops
// over children use this test to pass over them.
bool IsElement(const xmlNode* node) {
    return node->type == XML_ELEMENT_NODE;
}

// xmlGetProp returns a copy that the caller must release with xmlFree, so it is moved into a
// std::string first. A missing attribute and an empty one look the same to callers.
std::string Attr(const xmlNode* node, const char* name) {
    xmlChar* v = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!v) return {};
    std::string s(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return s;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() &&
           (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    // std::from_chars refuses a leading plus sign, so "+5" would otherwise read as 0. Trailing
    // text needs no trimming because the parse stops at it.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    return s;
}

// The leading whole number of the text ("12.7" reads 12), clamped into int; 0 when
// there is none.
int ParseInt(std::string_view text) {
    std::string_view s = Trim(text);
    long long v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // On this error from_chars leaves v untouched, so the direction of the overflow has to come
    // from the text's own sign.
    if (ec == std::errc::result_out_of_range)
        return (!s.empty() && s.front() == '-') ? std::numeric_limits<int>::min()
                                                : std::numeric_limits<int>::max();
    if (ec != std::errc()) return 0;
    // A number can fit long long and still not fit int: "3000000000" becomes 2147483647.
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return int(v);
}

// The leading decimal number of the text; 0 when there is none or it is not finite.
float ParseFloat(std::string_view text) {
    std::string_view s = Trim(text);
    double v = 0.0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars also accepts "inf" and "nan", hence the test for a finite value. A number too
    // large for double, such as "1e400", gives 0 here and is not clamped as ParseInt would do.
    if (ec != std::errc() || !std::isfinite(v)) return 0.0f;
    const float f = float(v);
    // A finite double may still be too large for float: "1e39" turns infinite in the conversion
    // and is read as 0.
    return std::isfinite(f) ? f : 0.0f;
}

int IntAttr(const xmlNode* node, const char* name) {
    return ParseInt(Attr(node, name));
}
float FloatAttr(const xmlNode* node, const char* name) {
    return ParseFloat(Attr(node, name));
}
// Any non-zero whole number is true. The text goes through ParseInt, so "true" and "0.5" both read
// as 0 and mean false.
bool FlagAttr(const xmlNode* node, const char* name) {
    return IntAttr(node, name) != 0;
}
// libxml2 keeps all text as UTF-8, whatever the source's encoding was.
String StringAttr(const xmlNode* node, const char* name) {
    return FromUtf8(Attr(node, name));
}

// ---- Graph keys ----------------------------------------------------------------

void ReadKey(const xmlNode* node, Graph& graph, bool curvesAllowed) {
    GraphKey key;
    key.frame = FloatAttr(node, "FRAME");
    key.value = FloatAttr(node, "VALUE");
    if (curvesAllowed) {
        for (const xmlNode* c = node->children; c; c = c->next) {
            if (!IsElement(c) || !NameIs(c, "CURVE")) continue;
            // Every CURVE child overwrites all four coordinates, so one that lacks an attribute
            // sets it to 0 instead of keeping the value of an earlier CURVE.
            key.curved = true;
            key.leftX = FloatAttr(c, "LEFT_CURVE_POINT_X");
            key.leftY = FloatAttr(c, "LEFT_CURVE_POINT_Y");
            key.rightX = FloatAttr(c, "RIGHT_CURVE_POINT_X");
            key.rightY = FloatAttr(c, "RIGHT_CURVE_POINT_Y");
        }
    }
    // Keys are passed on in document order; nothing is sorted or merged here.
    graph.AddKey(key);
}

// One element is one key, so a graph with five keys comes as five elements of the same name. N
// comes from the graph array alone, and info must point to a table with at least N rows. The
// result is false for a name not in the table; the callers ignore it, which is how unknown
// elements are skipped.
template <std::size_t N>
bool ReadGraphKey(const xmlNode* node, std::array<Graph, N>& graphs, const GraphInfo* info) {
    for (std::size_t i = 0; i < N; ++i) {
        if (!NameIs(node, info[i].element)) continue;
        // These three names occur in the emitter table only, so the keys of effect graphs may
        // always be curved.
        const bool colour = std::strcmp(info[i].element, "RED_OVERTIME") == 0 ||
                            std::strcmp(info[i].element, "GREEN_OVERTIME") == 0 ||
                            std::strcmp(info[i].element, "BLUE_OVERTIME") == 0;
        ReadKey(node, graphs[i], !colour);
        return true;
    }
    return false;
}

// ---- Effects and emitters ------------------------------------------------------

class Reader {
public:
    // The library must already hold its shapes, because ReadEmitter resolves shape numbers through
    // it at once. It is kept by reference and has to outlive the reader.
    explicit Reader(EffectsLibrary& lib) : lib_(lib) {}

    // `prefix` is the folder's or emitter's path; null for a top-level effect.
    std::shared_ptr<EffectDef> ReadEffect(const xmlNode* node, const String* prefix);

private:
    std::shared_ptr<EmitterDef> ReadEmitter(const xmlNode* node, const String& effectPath);

    EffectsLibrary& lib_;
};

// Reads one effect with all that lies below it. ReadEffect and ReadEmitter call each other, so the
// recursion goes as deep as the elements are nested. Nothing is entered into the library here;
// AddEffect does that with the finished tree.
std::shared_ptr<EffectDef> Reader::ReadEffect(const xmlNode* node, const String* prefix) {
    auto e = std::make_shared<EffectDef>();
    e->type = IntAttr(node, "TYPE");
    e->emitAtPoints = FlagAttr(node, "EMITATPOINTS");
    e->maxGX = IntAttr(node, "MAXGX");
    e->maxGY = IntAttr(node, "MAXGY");
    e->emissionType = IntAttr(node, "EMISSION_TYPE");
    // Read as a whole number although the field is a float: "90.5" gives 90.
    e->ellipseArc = float(IntAttr(node, "ELLIPSE_ARC"));
    e->effectLength = IntAttr(node, "EFFECT_LENGTH");
    e->uniform = FlagAttr(node, "UNIFORM");
    e->name = StringAttr(node, "NAME");
    e->handleCenter = FlagAttr(node, "HANDLE_CENTER");
    e->handleX = IntAttr(node, "HANDLE_X");
    e->handleY = IntAttr(node, "HANDLE_Y");
    e->traverseEdge = FlagAttr(node, "TRAVERSE_EDGE");
    e->endBehaviour = IntAttr(node, "END_BEHAVIOUR");
    e->distanceSetByLife = FlagAttr(node, "DISTANCE_SET_BY_LIFE");
    e->reverseSpawnDirection = FlagAttr(node, "REVERSE_SPAWN_DIRECTION");
    // The path has to be complete before the children are read, since each emitter builds its own
    // from it. With folder "Fire", effect "Big" and emitter "Smoke", the paths are "Fire/Big" and
    // "Fire/Big/Smoke".
    e->path = prefix ? *prefix + u"/" + e->name : e->name;

    for (const xmlNode* c = node->children; c; c = c->next) {
        if (!IsElement(c)) continue;
        if (NameIs(c, "ANIMATION_PROPERTIES")) {
            // A second ANIMATION_PROPERTIES element replaces every field of the first, with 0 for
            // the attributes it lacks.
            auto& a = e->animation;
            a.frames = IntAttr(c, "FRAMES");
            a.width = IntAttr(c, "WIDTH");
            a.height = IntAttr(c, "HEIGHT");
            a.x = IntAttr(c, "X");
            a.y = IntAttr(c, "Y");
            a.seed = IntAttr(c, "SEED");
            a.looped = FlagAttr(c, "LOOPED");
            a.zoom = FloatAttr(c, "ZOOM");
            a.frameOffset = IntAttr(c, "FRAME_OFFSET");
        } else if (NameIs(c, "PARTICLE")) {
            e->emitters.push_back(ReadEmitter(c, e->path));
        } else {
            ReadGraphKey(c, e->graphs, kEffectGraphs);
        }
    }
    // An effect without STRETCH keys gets one at frame 0 with value 1, so this graph is never
    // empty once the effect is read. It is added before CompileEffect runs, and so is compiled
    // along with the rest.
    if (e->graphs[kEffStretch].Empty()) e->graphs[kEffStretch].AddKey({0.0f, 1.0f});
    return e;
}

// The attributes are read first and the children afterwards, so an override element such as
// ANGLE_TYPE wins over the attribute of the same name. Among several overrides of one name the
// last wins.
std::shared_ptr<EmitterDef> Reader::ReadEmitter(const xmlNode* node, const String& effectPath) {
    auto m = std::make_shared<EmitterDef>();
    m->handleX = IntAttr(node, "HANDLE_X");
    m->handleY = IntAttr(node, "HANDLE_Y");
    m->blendMode = IntAttr(node, "BLENDMODE");
    m->relative = FlagAttr(node, "RELATIVE");
    m->randomColor = FlagAttr(node, "RANDOM_COLOR");
    m->layer = IntAttr(node, "LAYER");
    m->singleParticle = FlagAttr(node, "SINGLE_PARTICLE");
    m->name = StringAttr(node, "NAME");
    m->animate = FlagAttr(node, "ANIMATE");
    m->animateOnce = FlagAttr(node, "ANIMATE_ONCE");
    m->frame = IntAttr(node, "FRAME");
    m->randomStartFrame = FlagAttr(node, "RANDOM_START_FRAME");
    m->animationDirection = IntAttr(node, "ANIMATION_DIRECTION");
    // A missing or unreadable direction reads as 0 and is taken as 1; a negative one is kept.
    if (m->animationDirection == 0) m->animationDirection = 1;
    m->uniform = FlagAttr(node, "UNIFORM");
    m->angleType = IntAttr(node, "ANGLE_TYPE");
    m->angleOffset = IntAttr(node, "ANGLE_OFFSET");
    m->lockAngle = FlagAttr(node, "LOCK_ANGLE");
    m->angleRelative = FlagAttr(node, "ANGLE_RELATIVE");
    m->useEffectEmission = FlagAttr(node, "USE_EFFECT_EMISSION");
    m->colorRepeat = IntAttr(node, "COLOR_REPEAT");
    m->alphaRepeat = IntAttr(node, "ALPHA_REPEAT");
    m->oneShot = FlagAttr(node, "ONE_SHOT");
    m->handleCentered = FlagAttr(node, "HANDLE_CENTERED");
    m->path = effectPath + u"/" + m->name;

    for (const xmlNode* c = node->children; c; c = c->next) {
        if (!IsElement(c)) continue;
        // Read for each child before its kind is known, and used by the override branches only. An
        // override without VALUE therefore sets its field to 0 or false; it does not leave the
        // attribute's value standing.
        const int value = IntAttr(c, "VALUE");
        if (NameIs(c, "SHAPE_INDEX")) {
            // The number is the element's text, not an attribute. xmlNodeGetContent returns a copy
            // to be freed, and ParseInt skips white space and line breaks in front of the digits.
            xmlChar* text = xmlNodeGetContent(c);
            const int index = text ? ParseInt(reinterpret_cast<const char*>(text)) : 0;
            if (text) xmlFree(text);
            // Resolved to the shape itself right away. An index that no shape carries gives null
            // and does not stop the load.
            m->shape = lib_.FindShape(index);
        } else if (NameIs(c, "ANGLE_TYPE")) {
            m->angleType = value;
        } else if (NameIs(c, "ANGLE_OFFSET")) {
            m->angleOffset = value;
        } else if (NameIs(c, "LOCK_ANGLE")) {
            m->lockAngle = value != 0;
        } else if (NameIs(c, "ANGLE_RELATIVE")) {
            m->angleRelative = value != 0;
        } else if (NameIs(c, "USE_EFFECT_EMISSION")) {
            m->useEffectEmission = value != 0;
        } else if (NameIs(c, "COLOR_REPEAT")) {
            m->colorRepeat = value;
        } else if (NameIs(c, "ALPHA_REPEAT")) {
            m->alphaRepeat = value;
        } else if (NameIs(c, "ONE_SHOT")) {
            m->oneShot = value != 0;
        } else if (NameIs(c, "HANDLE_CENTERED")) {
            m->handleCentered = value != 0;
        } else if (NameIs(c, "EFFECT")) {
            // m->path was set before this loop, so the sub-effect can use it as its prefix:
            // "Big/Smoke" and a sub-effect "Spark" give "Big/Smoke/Spark".
            m->effects.push_back(ReadEffect(c, &m->path));
        } else {
            ReadGraphKey(c, m->graphs, kEmitterGraphs);
        }
    }
    return m;
}

// Compiles the graphs of the effect, of its emitters and, by recursion, of their sub-effects, so
// one call on a top-level effect covers its whole tree.
void CompileEffect(EffectDef& e) {
    for (auto& g : e.graphs) g.Compile();
    for (auto& m : e.emitters) {
        for (auto& g : m->graphs) g.Compile();
        for (auto& sub : m->effects) CompileEffect(*sub);
    }
}

// ---- The archive ----------------------------------------------------------------

class Zip {
public:
    // A failed open does not throw; it leaves a null handle, which Open reports and Read answers
    // with false.
    explicit Zip(const std::string& path) : file_(unzOpen64(path.c_str())) {}
    ~Zip() {
        if (file_) unzClose(file_);
    }
    // The destructor closes the handle, so a copy would close it a second time.
    Zip(const Zip&) = delete;
    Zip& operator=(const Zip&) = delete;

    bool Open() const { return file_ != nullptr; }

    // The member of that name (any case); false when missing, encrypted, damaged or
    // larger than the limit.
    bool Read(const std::string& name, std::vector<std::uint8_t>& out,
              std::size_t limit = kMaxMemberBytes) {
        // Emptied first and again on failure, so the caller never sees old or partial bytes. An
        // empty member succeeds with an empty vector.
        out.clear();
        if (!file_ || name.empty()) return false;
        // The 2 asks minizip for a name comparison that ignores case.
        if (unzLocateFile(file_, name.c_str(), 2) != UNZ_OK) return false;
        if (unzOpenCurrentFile(file_) != UNZ_OK) return false;
        bool ok = true;
        std::uint8_t chunk[65536];
        for (;;) {
            // A negative result is an error and 0 is the member's end, so the count must stay
            // signed until both have been tested.
            const int n = unzReadCurrentFile(file_, chunk, sizeof chunk);
            if (n < 0) {
                ok = false;
                break;
            }
            if (n == 0) break;
            // Counts the bytes really unpacked, not the size the archive states, and tests before
            // appending, so out never grows past the limit. A member of exactly limit bytes still
            // passes.
            if (out.size() + std::size_t(n) > limit) {
                ok = false;
                break;
            }
            out.insert(out.end(), chunk, chunk + n);
        }
        // Closing reports a CRC mismatch of a member read to its end.
        if (unzCloseCurrentFile(file_) != UNZ_OK) ok = false;
        if (!ok) out.clear();
        return ok;
    }

private:
    unzFile file_;
};

// The URL's file name: everything after its last '/' or '\'.
String FileNamePart(const String& url) {
    // "art\fire/spark.png" gives "spark.png". A URL that ends in a separator gives an empty name,
    // which Zip::Read refuses, so that shape counts as failed.
    const auto cut = url.find_last_of(u"/\\");
    return cut == String::npos ? url : url.substr(cut + 1);
}

// Latin-1 bytes (after an optional UTF-8 byte-order mark) as UTF-8 text.
std::string Latin1ToUtf8(const std::vector<std::uint8_t>& bytes) {
    // Without this skip the three mark bytes would turn into three Latin-1 characters in front of
    // the XML. A byte such as E9 becomes C3 A9, so the text can at most double in size.
    std::size_t start = 0;
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) start = 3;
    return ToUtf8(FromLatin1(std::string_view(reinterpret_cast<const char*>(bytes.data()) + start,
                                              bytes.size() - start)));
}

void DebugLog(const String& line, std::vector<String>* log) {
    std::fprintf(stderr, "%s\n", ToUtf8(line).c_str());
    if (log) log->push_back(line);
}

// Frees the tree on every way out of LoadEffects, exceptions included. Node pointers are valid
// only while it lives; the reader copies what it needs, so the finished library keeps none of
// them.
struct XmlDoc {
    xmlDocPtr doc = nullptr;
    ~XmlDoc() {
        if (doc) xmlFreeDoc(doc);
    }
};

}  // namespace

// The id is not checked: it must lie from 0 to kEffectGraphCount - 1.
const GraphInfo& EffectGraphInfo(int id) {
    return kEffectGraphs[id];
}
const GraphInfo& EmitterGraphInfo(int id) {
    return kEmitterGraphs[id];
}

// Gives each graph its axis and default from the table, so a graph for which the file has no keys
// is still set up.
EffectDef::EffectDef() {
    for (int i = 0; i < kEffectGraphCount; ++i)
        graphs[std::size_t(i)] = Graph(kEffectGraphs[i].axis, kEffectGraphs[i].defaultValue);
}

EmitterDef::EmitterDef() {
    for (int i = 0; i < kEmitterGraphCount; ++i)
        graphs[std::size_t(i)] = Graph(kEmitterGraphs[i].axis, kEmitterGraphs[i].defaultValue);
}

// Folds A to Z and the Latin-1 capitals, whose small forms lie 32 higher: U+00C9 becomes U+00E9.
// U+00D7 is the multiplication sign and is left out, or it would turn into the division sign
// U+00F7. Letters beyond Latin-1 keep their case. Storing and looking up both go through here, so
// a change affects both alike.
String FoldPath(const String& path) {
    String s = path;
    for (auto& c : s) {
        if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) c = char16_t(c + 32);
    }
    return s;
}

EffectPtr EffectsLibrary::GetEffect(const String& path) const {
    auto it = effects_.find(FoldPath(path));
    return it == effects_.end() ? nullptr : it->second;
}

EmitterDefPtr EffectsLibrary::GetEmitter(const String& path) const {
    auto it = emitters_.find(FoldPath(path));
    return it == emitters_.end() ? nullptr : it->second;
}

// Shapes sharing an index are not rejected; the one added first is found.
ShapePtr EffectsLibrary::FindShape(int index) const {
    for (const auto& s : shapes_)
        if (s->index == index) return s;
    return nullptr;
}

// Enters the effect and, through AddEmitter, everything below it, so sub-effects can be fetched by
// their own paths too. Paths that differ only in case share one entry and the later effect
// replaces the earlier; emitters of the replaced effect stay listed unless their paths are taken
// as well.
void EffectsLibrary::AddEffect(const std::shared_ptr<EffectDef>& effect) {
    effects_[FoldPath(effect->path)] = MakeEffectTemplate(effect);
    for (const auto& m : effect->emitters) AddEmitter(m);
}

void EffectsLibrary::AddEmitter(const std::shared_ptr<EmitterDef>& emitter) {
    emitters_[FoldPath(emitter->path)] = emitter;
    for (const auto& sub : emitter->effects) AddEffect(sub);
}

// An empty path returns null silently, and an archive or DATA.XML that cannot be read throws. Text
// that does not parse, a wrong root element or a failed shape shows a message box and returns
// null. Callers must be ready for both the exception and the null.
EffectsLibraryPtr LoadEffects(const String& path, bool compile, std::vector<String>* debugLog) {
    if (path.empty()) return nullptr;
    Zip zip(ToUtf8(path));
    std::vector<std::uint8_t> data;
    if (!zip.Open() || !zip.Read("DATA.XML", data, kMaxXmlBytes)) throw RuntimeError(kErrorLoading);

    xmlInitParser();
    const std::string text = Latin1ToUtf8(data);
    XmlDoc xml;
    // xmlReadMemory takes the length as an int. The "UTF-8" argument overrides any encoding the
    // XML declares, which no longer holds after the conversion above. NONET keeps the parser off
    // the network, and the other two flags stop it from printing its own messages.
    if (text.size() <= std::size_t(std::numeric_limits<int>::max()))
        xml.doc = xmlReadMemory(text.data(), int(text.size()), "DATA.XML", "UTF-8",
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!xml.doc) {
        ShowMessageBox(kAlertTitle, u"Not a valid effects library");
        return nullptr;
    }
    const xmlNode* root = xmlDocGetRootElement(xml.doc);
    if (!root || !NameIs(root, "EFFECTS")) {
        ShowMessageBox(kAlertTitle, u"Not a valid effects file");
        return nullptr;
    }

    auto lib = std::make_shared<EffectsLibrary>();
    // One failed shape fails the whole load, but the loop carries on so that the log names every
    // shape that could not be loaded.
    bool shapesOk = true;
    std::int64_t shapePixels = 0;
    for (const xmlNode* c = root->children; c; c = c->next) {
        if (!IsElement(c) || !NameIs(c, "SHAPES")) continue;
        for (const xmlNode* s = c->children; s; s = s->next) {
            if (!IsElement(s)) continue;
            auto shape = std::make_shared<Shape>();
            shape->url = StringAttr(s, "URL");
            shape->fileName = FileNamePart(shape->url);
            shape->width = FloatAttr(s, "WIDTH");
            shape->height = FloatAttr(s, "HEIGHT");
            shape->frames = IntAttr(s, "FRAMES");
            shape->index = IntAttr(s, "INDEX");
            std::vector<std::uint8_t> picture;
            bool loaded =
                zip.Read(ToUtf8(shape->fileName), picture) && DecodeShape(*shape, picture);
            if (loaded) {
                // The cast comes first so that the product is formed in 64 bits. A picture with 16
                // frames of 64 by 64 adds 65536 pixels, and one reporting no frames counts as a
                // single frame.
                shapePixels += std::int64_t(shape->frameWidth) * shape->frameHeight *
                               std::max(1, shape->image->Frames());
                // The limit is on the sum over all shapes, not on each one. The pixels of a
                // refused shape stay in the sum.
                loaded = shapePixels <= EffectsLibrary::kMaxShapePixels;
            }
            if (!loaded) {
                DebugLog(u"ERROR - Could not load " + shape->fileName, debugLog);
                shapesOk = false;
                continue;
            }
            lib->AddShape(std::move(shape));
        }
    }
    if (!shapesOk) {
        ShowMessageBox(kAlertTitle,
                       u"Problems loading the shapes for the effects library, check debuglog");
        return nullptr;
    }

    Reader reader(*lib);
    // The effect is read and, if wanted, compiled before AddEffect builds its template. The prefix
    // is null for a top-level effect, which then has no leading "/".
    auto add = [&](const xmlNode* node, const String* prefix) {
        auto effect = reader.ReadEffect(node, prefix);
        if (compile) CompileEffect(*effect);
        lib->AddEffect(effect);
    };
    for (const xmlNode* c = root->children; c; c = c->next) {
        if (!IsElement(c)) continue;
        if (NameIs(c, "EFFECT")) {
            add(c, nullptr);
        } else if (NameIs(c, "FOLDER")) {
            // Declared outside the inner loop because add receives its address; ReadEffect copies
            // the text into the path. Only EFFECT children are taken, so a folder inside a folder
            // is not entered.
            const String folder = StringAttr(c, "NAME");
            for (const xmlNode* e = c->children; e; e = e->next)
                if (IsElement(e) && NameIs(e, "EFFECT")) add(e, &folder);
        }
    }
    // A file with no shapes or no effects is still valid and gives a library without them.
    return lib;
}

}  // namespace plat
