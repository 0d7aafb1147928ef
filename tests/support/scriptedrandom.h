// A random source that draws the values a test gives it, and counts reseeds.
#pragma once

#include "runtime/random.h"

#include <deque>
#include <stdexcept>
#include <vector>

namespace tessaro::testing {

class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<float> values = {}) : values_(values.begin(), values.end()) {}
    void reseed() override { ++reseeds; }
    float next() override
    {
        if (values_.empty()) throw std::logic_error("the script ran out of draws");
        const float value = values_.front();
        values_.pop_front();
        return value;
    }
    // Draws that make the deal pick position r (1 to N) at each step.
    void pick(int tiles, const std::vector<int>& positions)
    {
        for (const int r : positions)
            values_.push_back((static_cast<float>(r) - 0.5F) / static_cast<float>(tiles));
    }
    // Draws that leave every position where it is: r = i for i = 1..N.
    void identity(int tiles)
    {
        std::vector<int> same;
        for (int i = 1; i <= tiles; ++i) same.push_back(i);
        pick(tiles, same);
    }
    std::size_t left() const { return values_.size(); }
    int reseeds = 0;

private:
    std::deque<float> values_;
};

} // namespace tessaro::testing

namespace tessaro::testing {

// Deals the solved board every time: each step draws r = i.
class OrderedDeals final : public RandomSource {
public:
    explicit OrderedDeals(int tiles) : tiles_(tiles) {}
    void reseed() override
    {
        step_ = 0;
        ++reseeds;
    }
    float next() override
    {
        ++step_;
        return (static_cast<float>(step_) - 0.5F) / static_cast<float>(tiles_);
    }
    int reseeds = 0;

private:
    int tiles_;
    int step_ = 0;
};

} // namespace tessaro::testing
