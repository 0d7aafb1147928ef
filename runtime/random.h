// Random draws for the deal: reseeded from the clock at every attempt, one
// single-precision value in [0, 1) per draw.
#pragma once

#include <cstdint>
#include <functional>
#include <random>

namespace tessaro {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Called at the start of every deal attempt.
    virtual void reseed() = 0;
    // The next value, uniform in [0, 1); never 1.0.
    virtual float next() = 0;
};

// 24 random bits scaled by 2^-24: every float in [0, 1) this yields is exact,
// so no rounding can ever produce 1.0 (as float distributions can on x87).
float unitfloat(std::uint32_t bits);

// A generator with a fixed seed: the same seed draws the same values on every
// platform and compiler, which the cross-platform tests rely on.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed);
    void reseed() override {}
    float next() override;
    void seed(std::uint64_t value);

private:
    std::mt19937 engine_;
};

// The game's generator. A reseed mixes the clock with the generator's own
// state and a running count, so two attempts within one clock tick still
// draw fresh values instead of repeating a rejected deal.
class ClockRandom final : public RandomSource {
public:
    using TimeSource = std::function<std::uint64_t()>;
    ClockRandom();
    explicit ClockRandom(TimeSource now);
    void reseed() override;
    float next() override;

private:
    TimeSource now_;
    std::uint64_t reseeds_ = 0;
    std::mt19937 engine_;
};

// splitmix64: spreads a seed's bits before it reaches the engine.
std::uint64_t mixbits(std::uint64_t value);

} // namespace tessaro
