// A graph of the particle module: keys (frame, value) joined by straight lines or,
// where a key carries control points, by a cubic curve through them.
//
// Two time axes are used (see effects_library.h for which graph uses which):
// - effect time: milliseconds since the effect started (wrapping at its length);
// - particle life: 0 at a particle's birth, 1 at its death.
// A graph without keys reads as its default value everywhere. Before the first key a
// graph holds the first key's value, after the last key the last one's.
//
// "Compiling" turns a graph into a lookup table sampled at a fixed step, so the
// simulation reads a value with one multiply and one index. The table's size is
// bounded whatever the keys say, so a file cannot make us allocate without limit.
#pragma once

#include <vector>

namespace plat {

enum class GraphAxis { EffectTime, ParticleLife };

struct GraphKey {
    float frame = 0.0f;
    float value = 0.0f;
    bool curved = false;
    // Control points in graph coordinates (frame, value): the left one shapes the
    // curve arriving at this key, the right one the curve leaving it.
    float leftX = 0.0f, leftY = 0.0f;
    float rightX = 0.0f, rightY = 0.0f;
};

class Graph {
public:
    // Effect-time tables take one sample every kEffectTimeStep ms (coarser for very
    // long graphs); particle-life tables kLifeSamples + 1 samples over 0..1.
    static constexpr float kEffectTimeStep = 5.0f;
    static constexpr int kMaxEffectTimeSamples = 4096;
    static constexpr int kLifeSamples = 256;

    Graph() = default;
    Graph(GraphAxis axis, float defaultValue) : axis_(axis), default_(defaultValue) {}

    // Appends a key (non-finite numbers read as 0). Keys are kept sorted by frame;
    // keys of equal frame keep their order, so two of them make a step.
    void AddKey(const GraphKey& key);
    const std::vector<GraphKey>& Keys() const { return keys_; }
    bool Empty() const { return keys_.empty(); }
    GraphAxis Axis() const { return axis_; }
    float DefaultValue() const { return default_; }
    // True when the graph reads the same everywhere.
    bool Constant() const;

    // The value at x, computed from the keys.
    float Evaluate(float x) const;
    // Builds the lookup table; Get reads from it from now on.
    void Compile();
    bool Compiled() const { return !table_.empty(); }
    // The value at x: from the table when compiled, else from the keys.
    float Get(float x) const {
        if (table_.empty()) return Evaluate(x);
        float pos = x * scale_;
        if (!(pos > 0.0f)) return table_.front();  // also catches NaN
        const auto last = table_.size() - 1;
        if (pos >= float(last)) return table_.back();
        return table_[std::size_t(pos + 0.5f)];
    }
    // The frame of the last key (0 without keys).
    float LastFrame() const { return keys_.empty() ? 0.0f : keys_.back().frame; }

private:
    float Segment(const GraphKey& a, const GraphKey& b, float x) const;

    GraphAxis axis_ = GraphAxis::EffectTime;
    float default_ = 0.0f;
    std::vector<GraphKey> keys_;
    std::vector<float> table_;
    float scale_ = 1.0f;  // table index per unit of x
};

}  // namespace plat
