// The effects library: shapes (pictures cut into animation frames) and effect
// definitions with their emitters, sub-effects and graphs, read from an ".eff" file.
//
// File: a zip archive (members stored or deflated, no passwords; member names
// compared without regard to case) holding "DATA.XML" and one picture per shape.
// DATA.XML's bytes are taken as ISO-8859-1; a leading UTF-8 byte-order mark is
// skipped. The element tree (root EFFECTS; SHAPES; FOLDER; EFFECT; PARTICLE; graph
// keys with optional CURVE) is described with the reader in effects_library.cpp.
//
// What the values mean to the simulation
// ---------------------------------------
// Angles are degrees, 0 pointing up the screen and growing clockwise (90 = right).
// Effect-time graphs are read at the effect's age in milliseconds (wrapping every
// EFFECT_LENGTH ms when that is above 0); particle-life graphs at 0..1 of a
// particle's life. A graph without keys reads as the default given below.
//
// Effect attributes
//   TYPE           0 point, 1 area (AREA_WIDTH x AREA_HEIGHT rectangle), 2 line
//                  (AREA_WIDTH long, along the effect's x axis), 3 ellipse (inside
//                  the AREA_WIDTH x AREA_HEIGHT ellipse); other codes act as a point.
//   EMITATPOINTS   area/line/ellipse: spawn on a grid of MAXGX x MAXGY points (the
//                  ellipse's MAXGX points on its outline) in turn instead of at
//                  random; REVERSE_SPAWN_DIRECTION walks the grid backwards.
//   ELLIPSE_ARC    ellipse: the arc (degrees, from the top, clockwise) particles
//                  spawn in; 0 means the whole ellipse.
//   EMISSION_TYPE  0 the emission angle; 1 outwards from the area's centre; 2 inwards
//                  towards it; 3 out and in by turns. The emission range spreads
//                  each direction by up to half the range on either side. A particle
//                  spawned at the very centre takes the emission angle.
//   HANDLE_CENTER  the area is centred on the effect's position; otherwise its
//                  corner sits at (-HANDLE_X, -HANDLE_Y) from the position.
//   UNIFORM        SIZEY follows SIZEX.
//   EFFECT_LENGTH  ms after which the effect-time graphs start over (0: never; they
//                  hold their last values).
//   ANIMATION_PROPERTIES, TRAVERSE_EDGE, END_BEHAVIOUR, DISTANCE_SET_BY_LIFE are kept
//                  but do not change the simulation.
// Effect graphs (effect time): AMOUNT, LIFE multiply the emitters' spawn rate and
//   particle life (default 1); SIZEX, SIZEY, VELOCITY, WEIGHT, SPIN, ALPHA, STRETCH,
//   GLOBAL_ZOOM multiply the particles' size, speed, weight, spin, alpha, stretch and
//   the whole effect's scale (default 1; they act on living particles too);
//   EMISSIONANGLE, EMISSIONRANGE are the effect's emission (default 0), used by
//   emitters with USE_EFFECT_EMISSION; AREA_WIDTH, AREA_HEIGHT the area in pixels
//   (default 0); ANGLE turns the area and the emission (default 0).
//
// Emitter attributes
//   BLENDMODE      4 additive, anything else alpha blending.
//   RELATIVE       particles keep their place relative to the effect and move with it.
//   RANDOM_COLOR   a particle takes the colour of a random point of the colour graphs
//                  at birth and keeps it.
//   LAYER          drawing order: lower layers first (0..kMaxLayer, clamped).
//   SINGLE_PARTICLE  the emitter spawns one particle when the effect starts; it runs
//                  through its life graphs once, then holds, and goes when the
//                  effect is killed.
//   ONE_SHOT       the emitter spawns AMOUNT particles (a count, not a rate) at once
//                  on the effect's first update and none after.
//   ANIMATE        the shape's frames advance at FRAMERATE_OVERTIME frames a second
//                  in ANIMATION_DIRECTION (negative: backwards); ANIMATE_ONCE stops at
//                  the last frame; else they wrap. FRAME is the start frame,
//                  RANDOM_START_FRAME picks one at random.
//   UNIFORM        the particle's height follows its width (size and scale graphs).
//   ANGLE_TYPE     0 the particle faces its direction of travel (kept up to date with
//                  LOCK_ANGLE); 1 a random angle from 0 to ANGLE_OFFSET (360 when 0);
//                  2 ANGLE_OFFSET. Types 0 add ANGLE_OFFSET too. ANGLE_RELATIVE adds
//                  the effect's ANGLE.
//   HANDLE_CENTERED  the picture's handle is its frame's centre; else (HANDLE_X,
//                  HANDLE_Y) in frame pixels.
//   COLOR_REPEAT, ALPHA_REPEAT  the colour or alpha graph runs that many times over a
//                  particle's life (0 and 1 once).
// Emitter graphs, effect time (read when a particle is born, unless marked "live"):
//   LIFE ms (default 1000) +- LIFE_VARIATION; AMOUNT particles a second (default 0)
//   + up to AMOUNT_VARIATION; BASE_SPEED px/s + up to VELOCITY_VARIATION; BASE_WEIGHT
//   px/s^2 of downward pull + up to WEIGHT_VARIATION; BASE_SIZE_X, BASE_SIZE_Y px (the
//   shape's frame size when the graph is empty) + up to the size variations;
//   BASE_SPIN deg/s +- SPIN_VARIATION; DIRECTION_VARIATION deg/s of random wander;
//   EMISSION_ANGLE, EMISSION_RANGE deg (default 0); GLOBAL_VELOCITY (live, default 1)
//   multiplies every particle's speed.
// Emitter graphs, particle life: ALPHA_OVERTIME 0..1 (default 1); VELOCITY_OVERTIME,
//   WEIGHT_OVERTIME, SCALE_X_OVERTIME, SCALE_Y_OVERTIME, SPIN_OVERTIME,
//   DIRECTION_VARIATIONOT multipliers (default 1); DIRECTION deg added to the launch
//   direction (default 0); FRAMERATE_OVERTIME frames/s (default 30); STRETCH_OVERTIME
//   (default 0): the particle is lengthened along its travel by stretch x speed / 100
//   of its size (only for particles that face their travel); RED_OVERTIME,
//   GREEN_OVERTIME, BLUE_OVERTIME 0..255 (default 255).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/string.h"
#include "platform/particles/graph.h"

namespace plat {

class Image;
class Effect;
using EffectPtr = std::shared_ptr<Effect>;

// One picture of the library, cut into frames.
struct Shape {
    int index = 0;
    String url;
    String fileName;  // the URL without its folder part: the zip member's name
    float width = 0.0f, height = 0.0f;
    int frames = 1;
    std::shared_ptr<Image> image;     // the decoded frames
    std::vector<std::uint8_t> bytes;  // the picture member as stored
    // Frame size in pixels as loaded (the whole picture when WIDTH was 0).
    int frameWidth = 0, frameHeight = 0;
};
using ShapePtr = std::shared_ptr<Shape>;

enum EffectGraphId : int {
    kEffAmount,
    kEffLife,
    kEffSizeX,
    kEffSizeY,
    kEffVelocity,
    kEffWeight,
    kEffSpin,
    kEffAlpha,
    kEffEmissionAngle,
    kEffEmissionRange,
    kEffAreaWidth,
    kEffAreaHeight,
    kEffAngle,
    kEffStretch,
    kEffGlobalZoom,
    kEffectGraphCount
};

enum EmitterGraphId : int {
    kEmLife,
    kEmAmount,
    kEmBaseSpeed,
    kEmBaseWeight,
    kEmBaseSizeX,
    kEmBaseSizeY,
    kEmBaseSpin,
    kEmLifeVariation,
    kEmAmountVariation,
    kEmVelocityVariation,
    kEmWeightVariation,
    kEmSizeXVariation,
    kEmSizeYVariation,
    kEmSpinVariation,
    kEmDirectionVariation,
    kEmAlphaOvertime,
    kEmVelocityOvertime,
    kEmWeightOvertime,
    kEmScaleXOvertime,
    kEmScaleYOvertime,
    kEmSpinOvertime,
    kEmDirection,
    kEmDirectionVariationOvertime,
    kEmFramerateOvertime,
    kEmStretchOvertime,
    kEmRedOvertime,
    kEmGreenOvertime,
    kEmBlueOvertime,
    kEmGlobalVelocity,
    kEmEmissionAngle,
    kEmEmissionRange,
    kEmitterGraphCount
};

// The element name, axis and default of each graph.
struct GraphInfo {
    const char* element;
    GraphAxis axis;
    float defaultValue;
};
const GraphInfo& EffectGraphInfo(int id);
const GraphInfo& EmitterGraphInfo(int id);

struct AnimationProperties {
    int frames = 0, width = 0, height = 0, x = 0, y = 0, seed = 0;
    bool looped = false;
    float zoom = 0.0f;
    int frameOffset = 0;
};

struct EmitterDef;

struct EffectDef {
    String name;
    String path;
    int type = 0;
    bool emitAtPoints = false;
    int maxGX = 0, maxGY = 0;
    int emissionType = 0;
    float ellipseArc = 0.0f;
    int effectLength = 0;
    bool uniform = false;
    bool handleCenter = false;
    int handleX = 0, handleY = 0;
    bool traverseEdge = false;
    int endBehaviour = 0;
    bool distanceSetByLife = false;
    bool reverseSpawnDirection = false;
    AnimationProperties animation;
    std::array<Graph, kEffectGraphCount> graphs;
    std::vector<std::shared_ptr<EmitterDef>> emitters;

    EffectDef();
};
using EffectDefPtr = std::shared_ptr<const EffectDef>;

struct EmitterDef {
    static constexpr int kMaxLayer = 8;

    String name;
    String path;
    int handleX = 0, handleY = 0;
    int blendMode = 0;
    bool relative = false;
    bool randomColor = false;
    int layer = 0;
    bool singleParticle = false;
    bool animate = false;
    bool animateOnce = false;
    int frame = 0;
    bool randomStartFrame = false;
    int animationDirection = 1;
    bool uniform = false;
    int angleType = 0;
    int angleOffset = 0;
    bool lockAngle = false;
    bool angleRelative = false;
    bool useEffectEmission = false;
    int colorRepeat = 0;
    int alphaRepeat = 0;
    bool oneShot = false;
    bool handleCentered = false;
    ShapePtr shape;  // none when SHAPE_INDEX names no shape
    std::array<Graph, kEmitterGraphCount> graphs;
    std::vector<std::shared_ptr<EffectDef>> effects;  // sub-effects, one set per particle

    EmitterDef();
};
using EmitterDefPtr = std::shared_ptr<const EmitterDef>;

class EffectsLibrary {
public:
    // The pixels all shapes of a library may hold together: one picture of the largest
    // size the decoder takes. Real libraries hold a few small shapes; a forged one could
    // name a large, well-compressed picture over and over.
    static constexpr std::int64_t kMaxShapePixels = std::int64_t(16) << 20;

    // A template effect of that path (compared without regard to case), or null.
    // Templates never run themselves: CopyEffect makes running copies of them.
    EffectPtr GetEffect(const String& path) const;
    EmitterDefPtr GetEmitter(const String& path) const;
    const std::vector<ShapePtr>& Shapes() const { return shapes_; }
    std::size_t EffectCount() const { return effects_.size(); }

    // Used by the reader.
    void AddShape(ShapePtr shape) { shapes_.push_back(std::move(shape)); }
    ShapePtr FindShape(int index) const;
    void AddEffect(const std::shared_ptr<EffectDef>& effect);  // with its emitters, nested
    void AddEmitter(const std::shared_ptr<EmitterDef>& emitter);

private:
    std::vector<ShapePtr> shapes_;
    std::map<String, EffectPtr> effects_;
    std::map<String, EmitterDefPtr> emitters_;
};
using EffectsLibraryPtr = std::shared_ptr<EffectsLibrary>;

// Loads a library from a file path. With `compile` every graph becomes a lookup table.
// - An empty path: no library, no message.
// - Not a readable zip archive, or no "DATA.XML" in it (or one over 4 MB, the most
//   text whose element tree stays small): throws RuntimeError
//   "Error loading effects file!".
// - DATA.XML not valid XML: the alert "Not a valid effects library", no library.
// - Root element not EFFECTS: the alert "Not a valid effects file", no library.
// - A shape whose picture is missing or cannot be decoded, or that would take the
//   shapes past kMaxShapePixels: "ERROR - Could not load " +
//   file name to the debug log (standard error, and `debugLog` when given) for each;
//   then the alert "Problems loading the shapes for the effects library, check
//   debuglog", no library.
EffectsLibraryPtr LoadEffects(const String& path, bool compile = true,
                              std::vector<String>* debugLog = nullptr);

// Folds a library path for comparison without regard to case.
String FoldPath(const String& path);

}  // namespace plat
