#include "platform/system/random.h"

#include <cstdlib>

#include "platform/services.h"
#include "platform/system/system_services.h"

namespace plat {

void Random::Seed(int seed) {
    seed_ = seed;
    state_ = static_cast<std::uint32_t>(seed) % kModulus;
    if (state_ == 0) state_ = 1;
}

double Random::NextDouble() {
    state_ =
        static_cast<std::uint32_t>(static_cast<std::uint64_t>(state_) * kMultiplier % kModulus);
    return static_cast<double>(state_) / static_cast<double>(kModulus);
}

int Random::Rand(int lo, int hi) {
    if (hi < lo) {
        int t = lo;
        lo = hi;
        hi = t;
    }
    // 64-bit span: Rand(INT_MIN, INT_MAX) must not overflow. The draw is below 1, so
    // the offset stays below the span.
    const std::int64_t span = static_cast<std::int64_t>(hi) - lo + 1;
    const auto offset = static_cast<std::int64_t>(NextDouble() * static_cast<double>(span));
    return static_cast<int>(lo + offset);
}

double Random::Rnd(double a, double b) {
    return a + (b - a) * NextDouble();
}

namespace {
Random& Generator() {
    return Platform().system->random();
}
}  // namespace

float Random::RndFloat() {
    // A draw just below 1 may round up to 1.0f; keep the float range half-open.
    const float f = static_cast<float>(NextDouble());
    return f < 1.0f ? f : 0.99999994f;
}

void SeedRnd(int seed) {
    Generator().Seed(seed);
}
int RndSeed() {
    return Generator().SeedValue();
}
int Rand(int lo, int hi) {
    return Generator().Rand(lo, hi);
}
double Rnd(double a, double b) {
    return Generator().Rnd(a, b);
}
float RndFloat() {
    return Generator().RndFloat();
}
double RndDouble() {
    return Generator().NextDouble();
}

int CRand() {
    return std::rand();
}
void CSeedRand(int seed) {
    std::srand(static_cast<unsigned>(seed));
}

}  // namespace plat
