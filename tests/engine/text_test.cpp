// Trimming outside text and making it safe for a log line.
#include "engine/text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextTest, TrimTakesXmlWhitespaceFromBothEndsOnly) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"", ""},           {" \t\r\n", ""}, {"  a b\t", "a b"}, {"\r\n12\r\n", "12"},
        {"\v1\f", "\v1\f"},  // not whitespace in XML: kept, so the value stays unreadable
    };
    for (const auto& c : cases) EXPECT_EQ(eng::trim(c.in), c.out) << c.in;
}

TEST(TextTest, LogSafeKeepsOneShortPrintableLine) {
    const struct {
        std::string in;
        size_t limit;
        std::string alsoEscaped, out;
    } cases[] = {
        {"KEY_1 = 2", 40, "", "KEY_1 = 2"},
        {"\x1b[2J\n", 40, "", "\\x1b[2J\\x0a"},  // no escape code reaches a terminal
        {"a\\b", 40, "", "a\\x5cb"},             // a backslash cannot fake an escape
        {"st\xc3\xa4te", 40, "", "st\\xc3\\xa4te"},
        {"say \"hi\"", 40, "\"", "say \\x22hi\\x22"},
        {"abcdef", 6, "", "abcdef"},
        {"abcdefg", 6, "", "abcdef..."},
        {std::string(3, '\0'), 2, "", "\\x00\\x00..."},
    };
    for (const auto& c : cases) EXPECT_EQ(eng::logSafe(c.in, c.limit, c.alsoEscaped), c.out) << c.out;
}

}  // namespace
