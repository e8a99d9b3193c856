/*
 * Seeds and draws from the 64-bit Mersenne Twister behind Rng.
 */
#include "base/rng.h"

#include <chrono>

namespace qm {

Rng::Rng() {
    reseed_unpredictable();
}

void Rng::reseed_unpredictable() {
    std::random_device rd;
    // Two random_device draws fill the high and low halves of the seed, and the steady clock's
    // count is XORed in as well.
    std::uint64_t s = (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
    s ^= static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    gen_.seed(s);
}

double Rng::random() {
    // Dropping 11 of 64 bits leaves 53, and 9007199254740992 is 2^53, so the largest result is 1 -
    // 2^-53.
    return static_cast<double>(gen_() >> 11) * (1.0 / 9007199254740992.0);
}

long long Rng::randint(long long a, long long b) {
    if (b <= a) return a;
    // Multiply-free rejection keeps every value equally likely.
    const std::uint64_t span = static_cast<std::uint64_t>(b - a) + 1u;
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    std::uint64_t x;
    do {
        x = gen_();
    } while (x >= limit);
    return a + static_cast<long long>(x % span);
}

}  // namespace qm
