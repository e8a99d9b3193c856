#pragma once

#include <cstdint>
#include <iterator>
#include <random>
#include <vector>

namespace qm {

// A generator for chance decisions: u in [0, 1) from 53 random bits, and uniform numbers, whole
// numbers and picks built on it. The show owns one and hands it to everything that takes a
// chance; demo mode seeds it so that the same seed replays the same show, otherwise it starts
// from an unpredictable seed.
class Rng {
  public:
    Rng();
    explicit Rng(std::uint64_t s) : gen_(s) {}
    void seed(std::uint64_t s) { gen_.seed(s); }
    void reseed_unpredictable();

    // u in [0, 1) from 53 random bits.
    double random();
    // a + (b - a) * u
    double uniform(double a, double b) { return a + (b - a) * random(); }
    // Whole number in [a, b], each with the same chance.
    long long randint(long long a, long long b);

    // One element of a non-empty sequence, each with the same chance.
    template <class Seq>
    const auto& choice(const Seq& items) {
        const auto n = static_cast<long long>(std::size(items));
        return items[static_cast<std::size_t>(randint(0, n - 1))];
    }

    std::mt19937_64& engine() { return gen_; }

  private:
    std::mt19937_64 gen_;
};

}  // namespace qm
