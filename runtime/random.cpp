// The deal's random source.
#include "runtime/random.h"

#include <chrono>

namespace tessaro {

namespace {

// Produces floats from 0 up to but not including 1 out of a Mersenne Twister. Both sources pass
// their seeds through mixbits and their outputs through unitfloat; one repeats its sequence for an
// equal seed, the other reseeds from a clock.
constexpr int unitbits = 24;
constexpr float unitscale = 1.0F / static_cast<float>(1U << unitbits);

std::uint64_t clocknanoseconds()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

std::mt19937::result_type engineseed(std::uint64_t value)
{
    return static_cast<std::mt19937::result_type>(mixbits(value) >> 32U);
}

} // namespace

// Each step can be undone, so different inputs never give the same 64-bit result.
std::uint64_t mixbits(std::uint64_t value)
{
    value += 0x9E3779B97F4A7C15ULL;
    value = (value ^ (value >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    value = (value ^ (value >> 27U)) * 0x94D049BB133111EBULL;
    return value ^ (value >> 31U);
}

float unitfloat(std::uint32_t bits)
{
    // A float holds 24 bits exactly, so nothing rounds up to 1: 0x80000000 gives 0.5, 0xFFFFFFFF
    // gives 16777215/16777216.
    return static_cast<float>(bits >> (32U - unitbits)) * unitscale;
}

SeededRandom::SeededRandom(std::uint64_t value) { seed(value); }

void SeededRandom::seed(std::uint64_t value) { engine_.seed(engineseed(value)); }

float SeededRandom::next() { return unitfloat(static_cast<std::uint32_t>(engine_())); }

ClockRandom::ClockRandom() : ClockRandom(clocknanoseconds) {}

// The time source must be stored first, because reseed() calls it.
ClockRandom::ClockRandom(TimeSource now) : now_(std::move(now)) { reseed(); }

void ClockRandom::reseed()
{
    // The clock alone could repeat between two attempts; the count and the
    // engine's last output make every reseed differ.
    const std::uint64_t carried = (static_cast<std::uint64_t>(engine_()) << 32U) | ++reseeds_;
    engine_.seed(engineseed(now_() ^ mixbits(carried)));
}

float ClockRandom::next() { return unitfloat(static_cast<std::uint32_t>(engine_())); }

} // namespace tessaro
