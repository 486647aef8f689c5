#include "platform/particles/graph.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

float Finite(float v) {
    return std::isfinite(v) ? v : 0.0f;
}

// One coordinate of a cubic Bezier at parameter u.
float Cubic(float p0, float p1, float p2, float p3, float u) {
    const float v = 1.0f - u;
    return v * v * v * p0 + 3.0f * v * v * u * p1 + 3.0f * v * u * u * p2 + u * u * u * p3;
}

}  // namespace

void Graph::AddKey(const GraphKey& key) {
    GraphKey k = key;
    k.frame = Finite(k.frame);
    k.value = Finite(k.value);
    k.leftX = Finite(k.leftX);
    k.leftY = Finite(k.leftY);
    k.rightX = Finite(k.rightX);
    k.rightY = Finite(k.rightY);
    // Insert after every key of a frame not greater than this one: sorted, stable.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), k.frame,
                               [](float f, const GraphKey& e) { return f < e.frame; });
    keys_.insert(at, k);
    table_.clear();
}

bool Graph::Constant() const {
    for (const auto& k : keys_) {
        if (k.value != keys_.front().value) return false;
        if (k.curved && (k.leftY != k.value || k.rightY != k.value)) return false;
    }
    return true;
}

float Graph::Segment(const GraphKey& a, const GraphKey& b, float x) const {
    const float span = b.frame - a.frame;
    if (!(span > 0.0f)) return b.value;
    if (!a.curved && !b.curved) return a.value + (b.value - a.value) * ((x - a.frame) / span);
    // A curve from a to b. A plain end gets the control point a straight line would
    // have there; control points are kept inside the segment so x only grows.
    float x1 = a.frame + span / 3.0f, y1 = a.value + (b.value - a.value) / 3.0f;
    float x2 = a.frame + 2.0f * span / 3.0f, y2 = a.value + 2.0f * (b.value - a.value) / 3.0f;
    if (a.curved) x1 = std::clamp(a.rightX, a.frame, b.frame), y1 = a.rightY;
    if (b.curved) x2 = std::clamp(b.leftX, a.frame, b.frame), y2 = b.leftY;
    float lo = 0.0f, hi = 1.0f;
    for (int i = 0; i < 24; ++i) {
        const float mid = 0.5f * (lo + hi);
        if (Cubic(a.frame, x1, x2, b.frame, mid) < x)
            lo = mid;
        else
            hi = mid;
    }
    return Cubic(a.value, y1, y2, b.value, 0.5f * (lo + hi));
}

float Graph::Evaluate(float x) const {
    if (keys_.empty()) return default_;
    if (!(x > keys_.front().frame)) return keys_.front().value;
    if (x >= keys_.back().frame) return keys_.back().value;
    // The last key at or before x, and the one after it.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), x,
                                 [](float f, const GraphKey& e) { return f < e.frame; });
    return Segment(*(next - 1), *next, x);
}

void Graph::Compile() {
    table_.clear();
    if (keys_.empty() || Constant()) {
        table_.assign(1, keys_.empty() ? default_ : keys_.front().value);
        scale_ = 0.0f;
        return;
    }
    int samples;
    if (axis_ == GraphAxis::ParticleLife) {
        samples = kLifeSamples;
        scale_ = float(kLifeSamples);
    } else {
        const float last = std::max(LastFrame(), 0.0f);
        float step = kEffectTimeStep;
        if (last / step > float(kMaxEffectTimeSamples)) step = last / float(kMaxEffectTimeSamples);
        samples = std::max(1, int(std::ceil(last / step)));
        scale_ = 1.0f / step;
    }
    table_.resize(std::size_t(samples) + 1);
    for (int i = 0; i <= samples; ++i) table_[std::size_t(i)] = Evaluate(float(i) / scale_);
}

}  // namespace plat
