// The automation's JSON text: strings escaped, numbers short and always valid JSON.
#include "host/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(Json, StringsAreEscaped) {
    EXPECT_EQ(fc::jsonString("plain.png"), "\"plain.png\"");
    EXPECT_EQ(fc::jsonString("a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(fc::jsonString("line\nnext\ttab\r"), "\"line\\nnext\\ttab\\r\"");
    EXPECT_EQ(fc::jsonString(std::string("\x01\x1f", 2)), "\"\\u0001\\u001f\"");
    EXPECT_EQ(fc::jsonString("Pimple Burst.mp3"), "\"Pimple Burst.mp3\"");
}

// Bad input is replaced byte by byte, not once per broken sequence. The surrogate ED A0 80 gives
// three replacement characters, and E2 82 cut off by an x gives two, with the x kept.
TEST(Json, WellFormedUtf8PassesAndAnyOtherByteBecomesTheReplacementCharacter) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\xa6\xb6", "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\xa6\xb6\""},
        {"a\xff"
         "b",
         "\"a\\ufffdb\""},                                         // never valid
        {"\xc3", "\"\\ufffd\""},                                   // cut short
        {"\xc0\xaf", "\"\\ufffd\\ufffd\""},                        // overlong '/'
        {"\xed\xa0\x80", "\"\\ufffd\\ufffd\\ufffd\""},             // a surrogate
        {"\xf4\x90\x80\x80", "\"\\ufffd\\ufffd\\ufffd\\ufffd\""},  // past U+10FFFF
        {"\xe2\x82x", "\"\\ufffd\\ufffdx\""},
    };
    for (const auto& c : cases) EXPECT_EQ(fc::jsonString(c.in), c.out) << c.in;
}

// The text is rounded, not the float's full decimal value: 1802.52f, which is really about
// 1802.52002, must print as 1802.52. Negative zero loses its sign, and 1e+07 is a valid JSON
// number.
TEST(Json, NumbersAreShortAndValid) {
    const struct {
        float v;
        const char* text;
    } cases[] = {
        {0.0f, "0"},         {-0.0f, "0"},          {1.0f, "1"},       {1.05f * 1.0f, "1.05"},
        {455.88f, "455.88"}, {1802.52f, "1802.52"}, {-313.0f, "-313"}, {0.925f, "0.925"},
        {5000.0f, "5000"},   {1e7f, "1e+07"},
    };
    for (const auto& c : cases) EXPECT_EQ(fc::jsonNumber(c.v), c.text) << c.v;
    // JSON has no literal for NaN or infinity, so both turn into null.
    EXPECT_EQ(fc::jsonNumber(std::numeric_limits<float>::quiet_NaN()), "null");
    EXPECT_EQ(fc::jsonNumber(std::numeric_limits<float>::infinity()), "null");
}

TEST(Json, ObjectsKeepTheirOrder) {
    fc::JsonObject o;
    EXPECT_EQ(o.text(), "{}");
    // raw() puts its text in unquoted, which is how [] arrives as a list and not as a string.
    o.str("op", "effect").boolean("loop", false).num("id", 3u).raw("list", "[]");
    EXPECT_EQ(o.text(), "{\"op\":\"effect\",\"loop\":false,\"id\":3,\"list\":[]}");
}

}  // namespace
