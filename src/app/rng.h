#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace qm {

// The one generator behind every chance decision of the show. Demo mode seeds it so that the same
// seed replays the same show; otherwise it starts from an unpredictable seed.
class Rng {
  public:
    Rng();
    void seed(std::uint64_t s) { gen_.seed(s); }
    void reseed_unpredictable();

    // u in [0, 1) from 53 random bits.
    double random();
    // a + (b - a) * u
    double uniform(double a, double b) { return a + (b - a) * random(); }
    // Whole number in [a, b], each with the same chance.
    long long randint(long long a, long long b);

    template <class T>
    const T& choice(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(
            randint(0, static_cast<long long>(items.size()) - 1))];
    }
    template <class T, std::size_t N>
    const T& choice(const T (&items)[N]) {
        return items[static_cast<std::size_t>(randint(0, static_cast<long long>(N) - 1))];
    }

    std::mt19937_64& engine() { return gen_; }

  private:
    std::mt19937_64 gen_;
};

// The shared generator of the show.
Rng& rng();

}  // namespace qm
