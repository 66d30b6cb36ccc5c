/*
 * Checks form bodies and percent encoding in both directions, and which addresses count as HTTP.
 * Fields travel as an ordered list of pairs, so order and repeated names survive encoding and
 * decoding.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/url.h"
#include "engine/web_form.h"

namespace {

using engine::DecodeFormFields;
using engine::PercentDecode;
using engine::PercentEncode;
using engine::WebForm;

TEST(WebForm, EncodesFieldsInTheOrderAdded) {
    WebForm form;
    form.AddField("userID", 42).AddField("deviceID", "D").AddField("gloabalFirebaseID", "0").AddField("userID", -7);
    EXPECT_EQ(form.Encode(), "userID=42&deviceID=D&gloabalFirebaseID=0&userID=-7");
}

struct EncodeCase {
    std::string value;
    std::string encoded;
};

class WebFormValueEncoding : public testing::TestWithParam<EncodeCase> {};

TEST_P(WebFormValueEncoding, EncodesValueAndDecodesItBack) {
    WebForm form;
    form.AddField("v", GetParam().value);
    EXPECT_EQ(form.Encode(), "v=" + GetParam().encoded);
    const auto fields = DecodeFormFields(form.Encode());
    // Guards the index below. An empty value still makes one field, because "v=" has a name.
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0].second, GetParam().value);
}

// Letters, digits and "-._~" pass unchanged, and a space becomes %20, not a plus. Other characters
// are escaped byte by byte in UTF-8 with upper-case digits, so U+00F8 becomes %C3%B8.
INSTANTIATE_TEST_SUITE_P(Values, WebFormValueEncoding,
                         testing::Values(EncodeCase{"plain09", "plain09"}, EncodeCase{"-._~", "-._~"},
                                         EncodeCase{"a b", "a%20b"}, EncodeCase{"&=+%?#/", "%26%3D%2B%25%3F%23%2F"},
                                         EncodeCase{"\u00C6r\u00F8", "%C3%86r%C3%B8"},
                                         EncodeCase{"a\u200Bb", "a%E2%80%8Bb"},
                                         EncodeCase{"line\r\nnext", "line%0D%0Anext"}, EncodeCase{"", ""}));

TEST(PercentEncoding, EveryByteSurvivesARoundTrip) {
    std::string all;
    // The first byte is zero, so the text must be handled by its length and not as a C string.
    for (int c = 0; c < 256; ++c) all.push_back(static_cast<char>(c));
    // Both modes must agree here: the encoder writes a plus as %2B, so no bare plus is left to
    // turn into a space.
    EXPECT_EQ(PercentDecode(PercentEncode(all), true), all);
    EXPECT_EQ(PercentDecode(PercentEncode(all), false), all);
}

TEST(PercentEncoding, DecodesPlusOnlyWhereAskedAndKeepsBrokenEscapes) {
    EXPECT_EQ(PercentDecode("a+b%20c", true), "a b c");
    EXPECT_EQ(PercentDecode("a+b%20c", false), "a+b c");
    EXPECT_EQ(PercentDecode("%e2%80%8b", false), "\u200B");
    // An escape with too few digits or a non-hexadecimal one is kept as written.
    EXPECT_EQ(PercentDecode("100%", true), "100%");
    EXPECT_EQ(PercentDecode("%4", true), "%4");
    EXPECT_EQ(PercentDecode("%G1x", true), "%G1x");
}

TEST(PercentEncoding, DecodesFormFieldsInOrderWithDuplicatesAndOddPieces) {
    // The empty piece between the two ampersands is dropped, while "flag" gets an empty value and
    // "=empty" an empty name. Splitting comes before decoding, so %26 ends up inside the value
    // "x&y".
    const auto fields = DecodeFormFields("b=2&a=1&&b=x%26y&flag&=empty");
    const std::vector<std::pair<std::string, std::string>> expected{
        {"b", "2"}, {"a", "1"}, {"b", "x&y"}, {"flag", ""}, {"", "empty"}};
    EXPECT_EQ(fields, expected);
    EXPECT_TRUE(DecodeFormFields("").empty());
}

TEST(PercentEncoding, AcceptsOnlyHttpAndHttpsAddresses) {
    struct Case {
        const char* url;
        bool accepted;
    };
    // The scheme matches in either case, but a host must follow it, and a leading space is not
    // trimmed.
    const Case cases[] = {
        {"http://127.0.0.1:8080/a.php", true}, {"https://example.org/", true},
        {"HTTPS://EXAMPLE.ORG/", true},        {"ftp://example.org/file", false},
        {"file:///etc/passwd", false},         {"", false},
        {"example.org/a.php", false},          {"http://", false},
        {" http://example.org/", false},       {"httpx://example.org/", false},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::IsHttpUrl(c.url), c.accepted) << c.url;
}

}  // namespace
