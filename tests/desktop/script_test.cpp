// Script lines: what each command accepts, and the line number and reason for every bad one.
#include "host/script.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/store.h"

namespace {

using fc::Command;

TEST(Script, GoodLinesParseToTheirCommands) {
    const std::string text =
        "# a comment line\n"
        "\n"
        "wait 1.5\n"
        "frames 12.0   # trailing comment\n"
        "down 10 20.5\n"
        "move -3 4\n"
        "move 5 6 7.\n"
        "up 1e2 2\n"
        "tap 455.88 293.36\n"
        "drag 1 2 3 4 10\n"
        "key back\n"
        "background\r\n"
        "\tforeground\n"
        "node a b c\n"
        "state\n"
        "store\n"
        "audio\n"
        "log\n"
        "bridge\n"
        "screenshot out/shot.png";
    std::vector<Command> cmds;
    fc::ScriptError err;
    ASSERT_TRUE(fc::parseScript(text, &cmds, &err)) << err.text();
    ASSERT_EQ(cmds.size(), 18u);
    using Op = Command::Op;
    const Op ops[] = {Op::Wait,  Op::Frames, Op::Down,    Op::Move,       Op::Move,       Op::Up,
                      Op::Tap,   Op::Drag,   Op::KeyBack, Op::Background, Op::Foreground, Op::Node,
                      Op::State, Op::Store,  Op::Audio,   Op::Log,        Op::Bridge,     Op::Screenshot};
    for (size_t i = 0; i < cmds.size(); ++i) EXPECT_EQ(cmds[i].op, ops[i]) << i;
    EXPECT_EQ(cmds[0].line, 3);
    EXPECT_DOUBLE_EQ(cmds[0].numbers[0], 1.5);
    // A whole number may be written with a decimal point: "12.0" is 12 here, and "7." is 7 below.
    EXPECT_EQ(cmds[1].count, 12);
    EXPECT_DOUBLE_EQ(cmds[2].numbers[1], 20.5);
    // `move` without its third number moves once.
    EXPECT_EQ(cmds[3].count, 1);
    EXPECT_EQ(cmds[4].count, 7);
    EXPECT_DOUBLE_EQ(cmds[5].numbers[0], 100);
    // The step count of a `drag` goes to count, so numbers holds just the two points.
    EXPECT_EQ(cmds[7].numbers.size(), 4u);
    EXPECT_EQ(cmds[7].count, 10);
    EXPECT_EQ(cmds[11].names, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(cmds[17].file, "out/shot.png");
    EXPECT_EQ(cmds[17].line, 20);
}

TEST(Script, BadLinesNameTheirLineAndTheReason) {
    // Limits and syntax are told apart by their messages. 1e9 is a readable number but too large
    // for a point, 1e400 does not fit a double, and 1e-400 is too small for one. The `save` line
    // is well formed and refused for its place alone, because a `state` comes before it.
    const struct {
        const char* line;
        const char* reason;  // part of the message
    } cases[] = {
        {"jump 1 2", "unknown command \"jump\""},
        {"Wait 1", "unknown command \"Wait\""},
        {"wait", "wait SECONDS"},
        {"wait 1 2", "wait SECONDS"},
        {"wait abc", "\"abc\" is not a number"},
        {"wait 1s", "\"1s\" is not a number"},
        {"wait -1", "0 to 3600"},
        {"wait 99999", "0 to 3600"},
        {"wait nan", "not a number"},
        {"wait inf", "not a number"},
        {"wait 0x10", "not a number"},
        {"frames 1.5", "whole number"},
        {"frames 2.05", "whole number"},
        {"frames .", "whole number"},
        {"frames -2", "whole number"},
        {"frames 999999999", "whole number"},
        {"down 1", "down X Y"},
        {"down 1 2 3", "down X Y"},
        {"tap 1,2 3", "\"1,2\" is not a number"},
        {"up x 2", "\"x\" is not a number"},
        {"move 1 2 0", "whole number"},
        {"move 1 2 3 4", "move X Y [N]"},
        {"drag 1 2 3 4", "drag X1 Y1 X2 Y2 N"},
        {"drag 1 2 3 4 2.5", "whole number"},
        {"tap 1e9 0", "out of range"},
        {"tap 1e400 0", "\"1e400\" is out of range"},
        {"tap 1e-400 0", "\"1e-400\" is out of range"},
        {"wait 1e-400", "0 to 3600"},
        {"key", "key back"},
        {"key home", "key back"},
        {"key back now", "key back"},
        {"state now", "\"state\" takes nothing after it"},
        {"node", "node NAME"},
        {"screenshot", "screenshot FILE"},
        {"screenshot a b", "screenshot FILE"},
        {"cancel 1", "cancel X Y"},
        {"screen 600", "screen WxH"},
        {"screen 600x0", "screen WxH"},
        {"screen 600.5x800", "screen WxH"},
        {"screen 9000x800", "screen WxH"},
        {"screen 600 800", "screen WxH"},
        {"save CH1_UNLOCK_2_KEY=1", "only at the head"},
        {"layout fit", "\"layout\" comes only at the head"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The bad line is third, after a command and a comment, so the expected line number holds
        // only if comment lines are counted.
        const std::string text = std::string("state\n# fine so far\n") + c.line + "\nstate\n";
        std::vector<Command> cmds;
        fc::ScriptError err;
        EXPECT_FALSE(fc::parseScript(text, &cmds, &err));
        EXPECT_EQ(err.line, 3);
        EXPECT_NE(err.message.find(c.reason), std::string::npos) << err.message;
        // message is the bare reason; text() puts the line number in front of it.
        EXPECT_EQ(err.text().rfind("line 3: ", 0), 0u);
    }
}

// The head of a recording: the screen and the save the run starts from, then the rest.
TEST(Script, TheHeadSetsTheScreenAndTheSave) {
    std::vector<Command> cmds;
    fc::ScriptError err;
    // `screen` may come again after other commands, while `save` and `layout` may not. The bare
    // `save` is a command of its own with no pairs.
    ASSERT_TRUE(fc::parseScript("screen 450x800\nsave A_KEY=1 B_KEY=0\nsave\ncancel 1 2\nscreen 600x800\n",
                                &cmds, &err))
        << err.text();
    ASSERT_EQ(cmds.size(), 5u);
    EXPECT_EQ(cmds[0].op, Command::Op::Screen);
    EXPECT_EQ(cmds[0].numbers, (std::vector<double>{450, 800}));
    // The pairs stay as written, KEY=VALUE in one string; the parser checks them but does not
    // split them here.
    EXPECT_EQ(cmds[1].names, (std::vector<std::string>{"A_KEY=1", "B_KEY=0"}));
    EXPECT_TRUE(cmds[2].names.empty());
    EXPECT_EQ(cmds[3].op, Command::Op::Cancel);
    EXPECT_EQ(cmds[4].op, Command::Op::Screen) << "later, a resize";
    EXPECT_TRUE(fc::parseScript("save A_KEY=-1\n", &cmds, &err)) << "as a save file may hold it";
    for (const char* bad : {"save A", "save =1", "save A=1.5", "save A=1=2", "save A=-", "save A=--1"}) {
        EXPECT_FALSE(fc::parseScript(bad, &cmds, &err)) << bad;
        EXPECT_NE(err.message.find("KEY=VALUE"), std::string::npos) << err.message;
    }
    ASSERT_TRUE(fc::parseScript("layout stretch\nscreen 450x800\nsave\nstate\n", &cmds, &err)) << err.text();
    // The same vector has been through the parses above, so finding Layout first shows that old
    // commands do not stay in front of the new ones.
    EXPECT_EQ(cmds[0].op, Command::Op::Layout);
    EXPECT_EQ(cmds[0].names, (std::vector<std::string>{"stretch"}));
    for (const char* bad : {"layout", "layout wide", "layout fit stretch"}) {
        EXPECT_FALSE(fc::parseScript(bad, &cmds, &err)) << bad;
        EXPECT_NE(err.message.find("layout fit|stretch"), std::string::npos) << err.message;
    }
}

// A bad token is quoted by a short printable prefix: a 10 MB number or escape bytes typed into a
// script must not end up whole or raw on the terminal.
TEST(Script, BadTokensAreQuotedShortAndPrintable) {
    // About ten million digits, far past what a double holds, so `tap` finds it out of range. With
    // an x at the end it is no number at all, and that reason wins over the range.
    const std::string huge(10 << 20, '7');
    // Messages are compared whole. Control bytes, the double quote and non-ASCII bytes come out as
    // \x and two hex digits, byte by byte, so one accented letter gives two escapes. The `frames`
    // limit matches that of `wait`: 3600 s at 60 frames is 216000.
    const struct {
        std::string line;
        std::string message;
    } cases[] = {
        {"tap " + huge + " 0", "\"777777777777777777777777...\" is out of range"},
        {"wait " + huge + "x", "\"777777777777777777777777...\" is not a number"},
        {"frames " + huge, "\"777777777777777777777777...\" is not a whole number from 0 to 216000"},
        {"tap \x1b[2J 0", "\"\\x1b[2J\" is not a number"},
        {"\x1b]0;owned\x07", "unknown command \"\\x1b]0;owned\\x07\""},
        {"jump\"quote", "unknown command \"jump\\x22quote\""},
        {"st\xc3\xa4te", "unknown command \"st\\xc3\\xa4te\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<Command> cmds;
        fc::ScriptError err;
        ASSERT_FALSE(fc::parseScript(c.line, &cmds, &err));
        EXPECT_EQ(err.message, c.message);
    }
}

TEST(Script, EmptyScriptAndCommentsOnlyAreFine) {
    // The last text is blanks with no line end. A script without commands is a success with an
    // empty list, not an error.
    for (const char* text : {"", "\n\n", "# nothing\n   # still nothing\n", "   \t  "}) {
        std::vector<Command> cmds;
        fc::ScriptError err;
        EXPECT_TRUE(fc::parseScript(text, &cmds, &err));
        EXPECT_TRUE(cmds.empty());
    }
}

TEST(Script, ByteOrderMarkAndCrlfLineEndsAreNotPartOfTheCommands) {
    std::vector<Command> cmds;
    fc::ScriptError err;
    // If the CR stayed on the line, the last word would be "back\r" and would not match; if the
    // mark stayed, the first command would be unknown.
    ASSERT_TRUE(fc::parseScript("\xEF\xBB\xBFwait 1\r\nkey back\r\n", &cmds, &err)) << err.text();
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].op, Command::Op::Wait);
    EXPECT_EQ(cmds[1].op, Command::Op::KeyBack);
    // Only at the very start: anywhere else it is an unknown command.
    EXPECT_FALSE(fc::parseScript("state\n\xEF\xBB\xBFstate\n", &cmds, &err));
    EXPECT_EQ(err.line, 2);
}

TEST(Script, CrOnlyLineEndsAreNamedInTheError) {
    std::vector<Command> cmds;
    fc::ScriptError err;
    EXPECT_FALSE(fc::parseScript("state\nwait 1\rstate\r", &cmds, &err));
    EXPECT_EQ(err.line, 2);
    EXPECT_NE(err.text().find("carriage return (CR)"), std::string::npos) << err.text();
}

TEST(Script, NulByteIsABadLine) {
    std::vector<Command> cmds;
    fc::ScriptError err;
    // The length is given because a string built from the bare literal would end at the NUL and
    // leave a valid script. It counts 6 bytes for "state\n", 6 for "wait 1", then the NUL and the
    // line feed: 14.
    EXPECT_FALSE(fc::parseScript(std::string("state\nwait 1\0\n", 14), &cmds, &err));
    EXPECT_EQ(err.line, 2);
}

// A script's `save` takes a pair exactly when a save file takes it as a line, and says on which line
// it refused one: the run would otherwise start from a save other than the one written.
TEST(Script, TheSaveTakesWhatASaveFileTakesAndNothingElse) {
    struct Case {
        std::string pair;
        bool taken;
    };
    // The int limits are tried on both sides: 2147483647 is taken and 2147483648 refused,
    // -2147483648 taken and -2147483649 refused. Signs and leading zeros pass; fractions,
    // exponents and hex do not. Control and non-ASCII bytes are refused in a key, and a vertical
    // tab after the value is not skipped as a blank.
    const std::vector<Case> cases = {
        {"EXTRA_KEY=2000000000", true},  // any int, as the game saves it
        {"A_KEY=2147483647", true},
        {"A_KEY=-2147483648", true},
        {"A_KEY=+5", true},
        {"A_KEY=007", true},
        {"A_KEY=-0", true},
        {"A_KEY=2147483648", false},
        {"A_KEY=-2147483649", false},
        {"A_KEY=1.0", false},
        {"A_KEY=1.", false},
        {"A_KEY=1e3", false},
        {"A_KEY=0x10", false},
        {"A_KEY=+-1", false},
        {"A_KEY=", false},
        {"=1", false},
        {"A_KEY==1", false},
        {"A\x01KEY=1", false},
        {"A\x7fKEY=1", false},
        {"A\xc3\xa9KEY=1", false},
        {"A_KEY=1\x0b", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pair);
        std::map<std::string, int> values;
        // The store's reader is checked against the table first, then the script parser against
        // the same entry. A change to what one of them accepts fails here unless the other
        // follows.
        ASSERT_EQ(eng::Store::parse(c.pair + "\n", &values), c.taken) << "the save file's own reader";
        std::vector<Command> cmds;
        fc::ScriptError err;
        const std::string text = "screen 600x800\nsave B_KEY=1\nsave " + c.pair + "\nstate\n";
        EXPECT_EQ(fc::parseScript(text, &cmds, &err), c.taken) << err.text();
        if (!c.taken) {
            EXPECT_EQ(err.line, 3);
            EXPECT_NE(err.message.find("KEY=VALUE as a save file holds it"), std::string::npos)
                << err.message;
        }
    }
}

// More than a save file may hold, over as many `save` lines as it takes, is refused at the line
// that goes past it.
TEST(Script, TheSaveLinesHoldNoMoreThanASaveFile) {
    std::string text = "screen 600x800\n";
    const std::string pair = "KEY_NUMBER_0000000=1";  // 21 bytes as a line of the file
    const int perLine = 1000;
    // Starts at 1 for the `screen` line and grows with each `save` line, so after the loop it is
    // the number of the last one.
    int lines = 1;
    size_t bytes = 0;
    // Each pass adds 1000 pairs of 21 bytes, 21000 in all. The loop stops after the first line
    // that takes the total past the limit, so the lines before it still fit.
    while (bytes <= static_cast<size_t>(eng::Store::kMaxFileBytes)) {
        text += "save";
        for (int i = 0; i < perLine; ++i) {
            std::string p = pair;
            // bytes / 21 is the number of pairs written so far, which makes each key different; a
            // repeated key could otherwise be counted once.
            const std::string n = std::to_string(bytes / (pair.size() + 1));
            // Writes the number over the last zeros before "=1", so the pair keeps its 20
            // characters: 42 goes in at 16 and gives KEY_NUMBER_0000042=1.
            p.replace(18 - n.size(), n.size(), n);
            text += " " + p;
            bytes += p.size() + 1;
        }
        text += "\n";
        ++lines;
    }
    std::vector<Command> cmds;
    fc::ScriptError err;
    EXPECT_FALSE(fc::parseScript(text + "state\n", &cmds, &err));
    // The error must name the line that crosses the limit, not the first `save` and not the
    // `state` after it.
    EXPECT_EQ(err.line, lines);
    EXPECT_NE(err.message.find("more than a save file may"), std::string::npos) << err.message;
    // Just under it is taken.
    const size_t cut = text.rfind("save", text.size() - 2);
    EXPECT_TRUE(fc::parseScript(text.substr(0, cut) + "state\n", &cmds, &err)) << err.text();
}

}  // namespace
