#include "engine/md5.h"
#include "engine/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::Random;

TEST(Md5Hex, KnownVectors) {
    struct Case {
        std::string input;
        const char* digest;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        // The whole view counts, embedded zero bytes included.
        {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
        // UTF-8 text is digested as its bytes.
        {"Z\xC3\xBCrich \xE2\x80\x93 ski", "e309243b66886e1926ce87a789ab2249"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::Md5Hex(c.input), c.digest) << c.input;
    }
}

TEST(RandomMapping, IntegerRangeEnds) {
    struct Case {
        std::uint32_t bits;
        int min;
        int max;
        int expected;
    };
    const Case cases[] = {
        {0u, 0, 100, 0},            // lowest draw gives the lower end
        {0xFFFFFFFFu, 0, 100, 99},  // highest draw stops short of the upper end
        {0u, -5, 5, -5},
        {0xFFFFFFFFu, -5, 5, 4},
        {0x7FFFFFFFu, 0, 2, 0},  // the two halves of the draws split evenly
        {0x80000000u, 0, 2, 1},
        {0xFFFFFFFFu, 7, 8, 7},           // a span of one always gives min
        {0u, INT_MIN, INT_MAX, INT_MIN},  // the widest span does not overflow
        {0xFFFFFFFFu, INT_MIN, INT_MAX, INT_MAX - 1},
        {12345u, 3, 3, 3},  // empty range gives min
        {12345u, 5, 2, 5},  // reversed range gives min
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Random::IntFromBits(c.bits, c.min, c.max), c.expected)
            << c.bits << " in [" << c.min << ", " << c.max << ")";
    }
}

TEST(RandomMapping, RealRangesIncludeBothEnds) {
    struct Case {
        std::uint32_t bits;
        float min;
        float max;
        float expected;
    };
    const Case cases[] = {
        {0u, 0.0f, 1.0f, 0.0f},
        {0xFFFFFFFFu, 0.0f, 1.0f, 1.0f},
        {0u, -2.5f, 7.25f, -2.5f},
        {0xFFFFFFFFu, -2.5f, 7.25f, 7.25f},
        // Ends whose difference rounds: the top draw must still give max exactly.
        {0xFFFFFFFFu, 0.1f, 1.0e8f, 1.0e8f},
        {0xFFFFFFFFu, -0.3f, 0.7f, 0.7f},
        {0u, 4.0f, 4.0f, 4.0f},
        {0xFFFFFFFFu, 4.0f, 4.0f, 4.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Random::FloatFromBits(c.bits, c.min, c.max), c.expected)
            << c.bits << " in [" << c.min << ", " << c.max << "]";
    }
    EXPECT_EQ(Random::UnitFromBits(0u), 0.0f);
    EXPECT_EQ(Random::UnitFromBits(0xFFFFFFFFu), 1.0f);
}

TEST(RandomDraws, StayInsideTheirRanges) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int n = Random::Range(-1, 2);
        ASSERT_GE(n, -1);
        ASSERT_LT(n, 2);
        seen.insert(n);
        const float f = Random::Range(-3.0f, 0.5f);
        ASSERT_GE(f, -3.0f);
        ASSERT_LE(f, 0.5f);
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1}));
    EXPECT_EQ(Random::Range(10, 10), 10);
    EXPECT_EQ(Random::Range(10, 3), 10);
}

TEST(RandomDraws, SameSeedSameSequence) {
    auto draw = [](std::uint32_t seed) {
        Random::InitState(seed);
        std::vector<float> values;
        for (int i = 0; i < 50; ++i) {
            values.push_back(static_cast<float>(Random::Range(0, 1000)));
            values.push_back(Random::Range(0.0f, 10.0f));
            values.push_back(Random::Value());
        }
        return values;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
    EXPECT_NE(draw(0), draw(1));
}

TEST(RandomDraws, IntegerDrawsAreEvenlySpread) {
    // Eleven bins (the loading screen's tip count): a skewed mapping such as a
    // badly reduced modulo shows up as a bin far from its share.
    Random::InitState(2024);
    constexpr int kBins = 11;
    constexpr int kDraws = 110000;
    std::vector<int> counts(kBins, 0);
    for (int i = 0; i < kDraws; ++i) ++counts[static_cast<size_t>(Random::Range(0, kBins))];
    for (int bin = 0; bin < kBins; ++bin) {
        EXPECT_NEAR(counts[static_cast<size_t>(bin)], kDraws / kBins, kDraws / kBins / 20) << "bin " << bin;
    }
}

}  // namespace
