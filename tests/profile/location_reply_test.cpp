// The country reply of what.php: the name before the first ";" and the index after it.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "profile/location_reply.h"

namespace {

struct LocationCase {
    std::string reply;
    std::string country;
    bool hasIndex;
    std::optional<int> nationality;
};

class LocationReplies : public ::testing::TestWithParam<LocationCase> {};

TEST_P(LocationReplies, ReadTheNameAndTheIndex) {
    const LocationCase& c = GetParam();
    const LocationReply read = LocationReply::Read(c.reply);
    EXPECT_EQ(read.country, c.country);
    EXPECT_EQ(read.hasIndex, c.hasIndex);
    EXPECT_EQ(read.nationality, c.nationality);
}

INSTANTIATE_TEST_SUITE_P(
    WhatPhp, LocationReplies,
    ::testing::Values(LocationCase{"Norway;12", "Norway", true, 12}, LocationCase{"Norway", "Norway", false, {}},
                      LocationCase{"", "", false, {}}, LocationCase{"Sweden;x", "Sweden", true, {}},
                      LocationCase{"Sweden;", "Sweden", true, {}}, LocationCase{"Finland;7;3", "Finland", true, 7},
                      LocationCase{"Finland;7abc", "Finland", true, 7}, LocationCase{";-3", "", true, -3},
                      // An index beyond an int is no index rather than an exception.
                      LocationCase{"Chile;99999999999", "Chile", true, {}}));

}  // namespace
