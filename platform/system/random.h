// The program's single random generator: Park-Miller "minimal standard" with the
// multiplier 48271 and the modulus 2^31 - 1. The same seed always gives the same
// sequence on every machine, so tests replay particles and farm behaviour from a seed.
//
// The generator lives in the system services (Platform().system->random()); the free
// functions below use that one.
#pragma once

#include <cstdint>

namespace plat {

class Random {
public:
    static constexpr std::uint32_t kModulus = 2147483647u;  // 2^31 - 1
    static constexpr std::uint32_t kMultiplier = 48271u;

    explicit Random(int seed = 1) { Seed(seed); }

    // Any int is a valid seed. The state is the seed reduced into 1..2^31-2 (a seed
    // that reduces to 0 would stick at 0, so it becomes 1).
    void Seed(int seed);
    // The seed last given to Seed.
    int SeedValue() const { return seed_; }
    // The raw state; the next state is state * 48271 mod (2^31 - 1).
    std::uint32_t State() const { return state_; }

    // Steps the generator and returns the new state / (2^31 - 1): strictly inside (0, 1).
    double NextDouble();
    // A whole number from lo to hi, both included; the bounds may come in either order.
    int Rand(int lo, int hi);
    // A number between a and b (from a towards b; either order, a == b gives a).
    double Rnd(double a, double b);
    // A float in [0, 1).
    float RndFloat();

private:
    int seed_ = 1;
    std::uint32_t state_ = 1;
};

// The runtime's forms, on the program's generator.
void SeedRnd(int seed);
int RndSeed();
// Rand(n) alone is Rand(n, 1): 1..n for n >= 1, n..1 otherwise.
int Rand(int lo, int hi = 1);
// Rnd() is a number in [0, 1); Rnd(x) a number between 0 and x.
double Rnd(double a = 1.0, double b = 0.0);
float RndFloat();
double RndDouble();

// The C library's own generator (rand/srand), kept apart from the one above; the
// framework's quick random helpers use it.
int CRand();
void CSeedRand(int seed);

}  // namespace plat
