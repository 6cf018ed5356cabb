// Particle effects: reading .plist descriptions (good, odd and broken ones) and the emitter's
// behaviour over simulated time.
#include "engine/particles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/director.h"
#include "engine/log.h"

namespace {

// The folder comes in as a macro from the build. Holding it as a std::string lets the tests append
// file names with +.
const std::string kData = TEST_DATA_DIR;

using LogCapture = coretest::LogLines;

std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\"?>\n<plist version=\"1.0\">\n<dict>\n" + body + "</dict>\n</plist>\n";
}

// A plain emitter to vary per test: no variance anywhere, so counts and paths are exact.
eng::ParticleConfig steadyConfig(int maxParticles, float life) {
    eng::ParticleConfig c;
    c.maxParticles = maxParticles;
    c.life = life;
    c.startSize = 8;
    c.finishSize = -1;
    return c;
}

// Ticks in steps that are exact in binary, so emission times are exact too.
constexpr double kStep = 1.0 / 16.0;

// The small margin stops a sum that lands just under the target from adding a step. The number of
// steps is rounded up: 0.5 s at the default step is 8 ticks, and 30 s in steps of 10 is 3.
void run(eng::Node& node, double seconds, double step = kStep) {
    for (double t = 0; t < seconds - 1e-9; t += step) node.tickTree(step);
}

// --- reading -----------------------------------------------------------------------------------------

TEST(ParticlePlist, ReadsAnEditorExport) {
    std::string error;
    auto c = eng::loadParticleFile(kData + "/particles/glow_trail.plist", &error);
    // An ASSERT, since the lines below read through c, which holds nothing after a failure. The
    // parser's own message is printed as the reason.
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->maxParticles, 50);
    EXPECT_EQ(c->duration, -1.0f);
    EXPECT_EQ(c->emitterType, 0);
    EXPECT_FLOAT_EQ(c->angle, 90);
    EXPECT_FLOAT_EQ(c->angleVariance, 15);
    EXPECT_FLOAT_EQ(c->life, 2);
    EXPECT_FLOAT_EQ(c->lifeVariance, 0.5f);
    EXPECT_FLOAT_EQ(c->gravity.y, -20);
    EXPECT_FLOAT_EQ(c->speed, 60);
    // The source position is read and kept in the config, although the emitter doesn't add it to
    // its particles; a later test relies on that.
    EXPECT_FLOAT_EQ(c->sourcePosition.x, 384);
    EXPECT_FLOAT_EQ(c->sourcePositionVariance.x, 40);
    EXPECT_FLOAT_EQ(c->sourcePositionVariance.y, 5);
    EXPECT_FLOAT_EQ(c->startSize, 24);
    EXPECT_FLOAT_EQ(c->finishSize, 4);
    EXPECT_FLOAT_EQ(c->rotationEnd, 180);
    EXPECT_FLOAT_EQ(c->startColor.g, 0.9f);
    EXPECT_FLOAT_EQ(c->startColorVariance.b, 0.1f);
    EXPECT_FLOAT_EQ(c->finishColor.g, 0.5f);
    EXPECT_FLOAT_EQ(c->finishColor.a, 0);
    EXPECT_EQ(c->blend, eng::BlendFunc::additive());
    EXPECT_EQ(c->textureFileName, "spark.png");
}

TEST(ParticlePlist, ReadsNumbersWhateverTheirType) {
    std::string error;
    auto c = eng::loadParticleFile(kData + "/particles/mixed_types.plist", &error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->maxParticles, 12);           // <integer>
    EXPECT_FLOAT_EQ(c->life, 1.5f);           // <string> with blanks
    EXPECT_FLOAT_EQ(c->angle, -45);           // negative <integer>
    EXPECT_FLOAT_EQ(c->speed, 100);           // exponent
    EXPECT_FLOAT_EQ(c->speedVariance, 0.5f);  // no leading digit
    EXPECT_EQ(c->emitterType, 1);             // "1" string
    EXPECT_TRUE(c->rotationIsDir);            // "1" string as a boolean
    EXPECT_FLOAT_EQ(c->maxRadius, 30);        // leading '+'
    EXPECT_FLOAT_EQ(c->minRadius, -1);
    EXPECT_FLOAT_EQ(c->finishSize, -1);
    EXPECT_FLOAT_EQ(c->startSize, 1);  // <true/>
    // The two blend factors are kept as the numbers in the file.
    EXPECT_EQ(c->blend, (eng::BlendFunc{1, 771}));
    EXPECT_EQ(c->textureFileName, "");  // <string/>
}

TEST(ParticlePlist, BooleansAcceptEveryForm) {
    // The same flag is written as an element, a number and a word. A fresh error string per round
    // keeps the message of one form out of the report for the next.
    for (const char* v : {"<true/>", "<string>1</string>", "<integer>1</integer>", "<real>1.0</real>",
                          "<string>true</string>"}) {
        std::string error;
        auto c = eng::parseParticlePlist(plist(std::string("<key>rotationIsDir</key>") + v), &error);
        ASSERT_TRUE(c) << v << ": " << error;
        EXPECT_TRUE(c->rotationIsDir) << v;
    }
    // The key is present here, so these values have to be read as false and not rejected as
    // unreadable.
    for (const char* v : {"<false/>", "<string>0</string>", "<integer>0</integer>"}) {
        std::string error;
        auto c = eng::parseParticlePlist(plist(std::string("<key>rotationIsDir</key>") + v), &error);
        ASSERT_TRUE(c) << v << ": " << error;
        EXPECT_FALSE(c->rotationIsDir) << v;
    }
}

TEST(ParticlePlist, MalformedFilesNameTheProblem) {
    // The error field is a fragment, not the full message. Rows that begin with "line" also pin
    // the line number; the others leave it open.
    struct Case {
        const char* name;
        std::string xml;
        const char* error;
    };
    const Case cases[] = {
        {"empty file", "", "line 1: expected <plist>, got the end of the file"},
        {"not xml", "maxParticles = 10", "expected <plist>, got text \"maxParticles = 10\""},
        {"key without a value", plist("<key>angle</key>\n"),
         "line 4: expected a value for key angle, got </dict>"},
        {"value without a key", plist("<real>1</real>\n"), "line 4: expected <key> or </dict>, got <real>"},
        {"two keys in a row", plist("<key>angle</key><key>speed</key><real>1</real>"),
         "expected a value for key angle, got <key>"},
        {"mismatched close", plist("<key>angle</key><real>1</integer>"), "line 4: start-end tags mismatch"},
        {"not a number", plist("<key>angle</key><real>ninety</real>"),
         "expected a number for angle, got \"ninety\""},
        {"empty number", plist("<key>speed</key><real></real>"), "expected a number for speed, got \"\""},
        {"infinite number", plist("<key>speed</key><real>inf</real>"), "expected a number for speed"},
        {"array for a number", plist("<key>angle</key><array/>"),
         "expected a number for angle, got a nested element"},
        {"fractional pool", plist("<key>maxParticles</key><real>2.5</real>"),
         "expected a whole number for maxParticles"},
        {"negative pool", plist("<key>maxParticles</key><integer>-5</integer>"),
         "expected maxParticles in 0..100000, got -5"},
        {"huge pool", plist("<key>maxParticles</key><integer>5000000</integer>"),
         "expected maxParticles in 0..100000"},
        {"unknown emitter", plist("<key>emitterType</key><integer>2</integer>"),
         "expected emitterType 0 (gravity) or 1 (radial), got 2"},
        {"unknown blend", plist("<key>blendFuncSource</key><integer>5</integer>"),
         "blend factor for blendFuncSource, got 5"},
        {"unclosed comment", "<plist><dict><!-- to do </dict></plist>", "line 1: error parsing comment"},
        {"unclosed dict", "<plist>\n<dict>\n<key>angle</key><real>1</real>\n",
         "line 4: the file ends before every element is closed"},
        {"unclosed plist", "<plist><dict></dict>", "line 1: the file ends before every element is closed"},
        {"junk after", "<plist><dict></dict></plist><dict/>", "expected the end of the file after the dict"},
        {"unclosed tag", "<plist><dict><key>angle</key><real", "error parsing start element tag"},
        {"text for a key", plist("<key>angle</key><real>1</real>\nspeed 2\n"),
         "line 5: expected <key> or </dict>, got text \"speed 2\""},
        {"dict in a dict", "<plist><dict><dict/></dict></plist>", "expected <key> or </dict>, got <dict>"},
        {"array at the top", "<plist><array/></plist>", "expected <dict>, got <array>"},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message, as the rows share the checks below.
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(eng::parseParticlePlist(c.xml, &error));
        // A plain search for the fragment, with both texts printed on failure, because the parser
        // may put more before or after it.
        EXPECT_NE(error.find(c.error), std::string::npos) << "expected \"" << c.error << "\" in: " << error;
    }
}

TEST(ParticlePlist, ToleratesWhatEditorsWrite) {
    // Covers input that isn't damage: a byte-order mark, a DOCTYPE, comments before, between and
    // after the elements, blanks around a number, and a key the parser doesn't know with a value
    // type it doesn't need.
    const std::string xml =
        "\xef\xbb\xbf<?xml version='1.0' encoding='UTF-8'?>\n"  // byte-order mark is not ours to keep
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<!-- a comment before the root -->\n"
        "<plist version='1.0'><dict>\n"
        "  <key>maxParticles</key> <!-- between key and value --> <integer> 7 </integer>\n"
        "  <key>textureFileName</key><string>fx/&lt;star&gt; &amp; &#65;.png</string>\n"
        "  <key>someEditorData</key><data>AAAA</data>\n"
        "  <key>maxParticles</key><integer>9</integer>\n"
        "</dict></plist>\n<!-- trailing comment -->\n";
    std::string error;
    auto c = eng::parseParticlePlist(xml, &error);
    ASSERT_TRUE(c) << error;
    // The first value, 7 with blanks around it, must still parse, or the whole file would be
    // refused before the second one is reached.
    EXPECT_EQ(c->maxParticles, 9) << "a repeated key: the last one wins";
    // Named entities and the numeric one are both decoded: &lt; and &gt; become angle brackets,
    // &amp; an ampersand and &#65; the letter A.
    EXPECT_EQ(c->textureFileName, "fx/<star> & A.png");
}

TEST(ParticlePlist, TruncatedFileIsAnErrorWithItsLine) {
    std::string error;
    EXPECT_FALSE(eng::loadParticleFile(kData + "/particles/truncated.plist", &error));
    EXPECT_NE(error.find("the file ends before every element is closed"), std::string::npos) << error;
    // With a start position of 0, rfind can match at the very beginning alone, so this checks that
    // the message starts with the line number.
    EXPECT_EQ(error.rfind("line 30:", 0), 0u) << error;
}

// Nesting is no danger to the stack, however deep: such a value is simply not a number.
TEST(ParticlePlist, DeeplyNestedValuesAreReadWithoutRecursion) {
    // A million levels would exhaust the call stack of a reader that calls itself once per level.
    const int depth = 1000000;
    std::string nested;
    // An opening and a closing tag take 15 characters together, so 16 per level is enough and the
    // string doesn't have to grow while it is built.
    nested.reserve(depth * 16);
    for (int i = 0; i < depth; ++i) nested += "<array>";
    for (int i = 0; i < depth; ++i) nested += "</array>";
    std::string error;
    auto c = eng::parseParticlePlist(
        plist("<key>someEditorData</key>" + nested + "\n<key>angle</key><real>3</real>\n"), &error);
    ASSERT_TRUE(c) << error;
    // The nested value belongs to an unknown key and is skipped as a whole. That angle is still
    // read shows that the parser found the matching end and went on behind it.
    EXPECT_FLOAT_EQ(c->angle, 3);
    // The same nesting under a known key is an error, worded as for a single nested element and
    // placed on the line where the value begins.
    EXPECT_FALSE(eng::parseParticlePlist(plist("<key>angle</key>" + nested), &error));
    EXPECT_NE(error.find("line 4: expected a number for angle, got a nested element"), std::string::npos)
        << error;
}

TEST(ParticlePlist, LineNumbersHoldInLargeFiles) {
    std::string body;
    for (int i = 0; i < 20000; ++i) body += "<key>k" + std::to_string(i) + "</key>\n<real>1</real>\n";
    body += "<key>angle</key>\n<real>ninety</real>\n";
    std::string error;
    EXPECT_FALSE(eng::parseParticlePlist(plist(body), &error));
    EXPECT_EQ(error.rfind("line 40005: expected a number for angle", 0), 0u) << error;
}

TEST(ParticlePlist, UnknownEntitiesAreKeptAsWritten) {
    std::string error;
    auto c = eng::parseParticlePlist(plist("<key>textureFileName</key><string>a&b.png</string>"), &error);
    ASSERT_TRUE(c) << error;
    // A bare ampersand isn't valid XML, but it is kept as text and the file still loads.
    EXPECT_EQ(c->textureFileName, "a&b.png");
}

TEST(ParticlePlist, OnlyRegularFilesAreRead) {
    const std::string dir = testing::TempDir() + "particle-fifo";
    std::filesystem::create_directories(dir);
    const std::string fifo = dir + "/effect.plist";
    ::unlink(fifo.c_str());
    // The named pipe is made afresh, and a leftover from an earlier run is removed first because
    // mkfifo fails on an existing path. Without the pipe the next check would test nothing, hence
    // the ASSERT.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    std::string error;
    // Opening a pipe for reading blocks until something opens it for writing, so the loader has to
    // look at the file type before it opens the path. A loader that doesn't would hang here
    // instead of failing.
    EXPECT_FALSE(eng::loadParticleFile(fifo, &error));  // would wait for a writer forever
    EXPECT_EQ(error, "cannot open: it is not a regular file");
    ::unlink(fifo.c_str());
    // A folder is told apart from other things that aren't regular files and gets its own wording.
    EXPECT_FALSE(eng::loadParticleFile(dir, &error));
    EXPECT_EQ(error, "cannot open: it is a folder");
    std::filesystem::remove_all(dir);
}

TEST(ParticlePlist, MissingFileIsAnError) {
    std::string error;
    EXPECT_FALSE(eng::loadParticleFile(kData + "/particles/no_such_effect.plist", &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
    // The message carries the system's own reason as well, so that a missing file can be told from
    // one that can't be read.
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

// --- creating from files -------------------------------------------------------------------------------

class ParticleFileTest : public ::testing::Test {
protected:
    // The asset root has to be set before an effect is created, since names such as
    // "particles/truncated.plist" are relative to it.
    ParticleFileTest() { director_.textures().setAssetRoot(kData); }
    // GoogleTest builds a new fixture for each test, so the files already read and the failures
    // already reported start empty. The tests that count log lines depend on this.
    eng::Director director_;
};

TEST_F(ParticleFileTest, BrokenFilesGiveAnEmptyEmitterAndOneLine) {
    for (const char* file : {"particles/no_such_effect.plist", "particles/truncated.plist"}) {
        SCOPED_TRACE(file);
        // Made inside the loop, so the single line expected below belongs to the current file.
        LogCapture log;
        auto ps = eng::ParticleSystem::create(director_.textures(), director_.particleFiles(), file);
        // A broken file still gives an emitter, an inactive one, so a scene can add it to its tree
        // without checking for null.
        ASSERT_TRUE(ps);
        ASSERT_EQ(log.lines.size(), 1u) << log.all();
        EXPECT_NE(log.lines[0].find(file), std::string::npos) << log.lines[0];
        EXPECT_EQ(ps->fileName(), file);
        EXPECT_FALSE(ps->isActive());
        // Three seconds of ticks must not start emission, and the drawing below must stay empty
        // too.
        run(*ps, 3.0);
        EXPECT_EQ(ps->particleCount(), 0u);
        eng::DrawList list;
        ps->drawTree(list, eng::Transform{});
        EXPECT_TRUE(list.commands.empty());
    }
}

// A scene that makes the same broken effect again and again says so once; once the file is mended
// it loads.
TEST_F(ParticleFileTest, ABrokenFileIsReportedOnceAndReadAgainWhenItChanges) {
    const std::string dir = testing::TempDir() + "particle-once";
    std::filesystem::create_directories(dir);
    const std::string file = dir + "/mended.plist";
    { std::ofstream(file) << "<plist><dict><key>maxParticles</key>"; }
    LogCapture log;
    // The emitters are temporary and gone at the end of each round, so what keeps the message from
    // repeating has to live in particleFiles(), not in an emitter.
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(
            eng::ParticleSystem::create(director_.textures(), director_.particleFiles(), file)->isActive());
    EXPECT_EQ(log.count(file), 1) << log.all();

    { std::ofstream(file) << "<plist><dict><key>maxParticles</key><integer>12</integer></dict></plist>\n"; }
    // The remembered failure must give way once the file on disk has changed. The path is the same
    // as before, so a cache that went by the name alone would still answer with the broken result.
    auto ps = eng::ParticleSystem::create(director_.textures(), director_.particleFiles(), file);
    EXPECT_EQ(ps->config().maxParticles, 12);
    // The count is still 1: loading the mended file adds no line about it.
    EXPECT_EQ(log.count(file), 1) << log.all();
    std::filesystem::remove_all(dir);
}

// The files read belong to their director: another reads its own, and however many names a game
// makes, the cache keeps a bounded number, one version of each.
TEST_F(ParticleFileTest, EachDirectorKeepsItsOwnBoundedFilesRead) {
    LogCapture log;
    eng::ParticleSystem::create(director_.textures(), director_.particleFiles(), "particles/truncated.plist");
    eng::Director other;
    other.textures().setAssetRoot(kData);
    // The same relative name and the same root, but another director. Files read in common would
    // have made this second failure silent.
    eng::ParticleSystem::create(other.textures(), other.particleFiles(), "particles/truncated.plist");
    EXPECT_EQ(log.count("truncated.plist"), 2) << "each director says it once";
    // Asks for three times as many different names as the cache may hold, none of which exists.
    // Failures take up entries too, so the limit has to cover them as well as files that loaded.
    for (size_t i = 0; i < 3 * eng::ParticleFiles::kMaxFiles; ++i)
        eng::ParticleSystem::create(other.textures(), other.particleFiles(),
                                    "particles/missing_" + std::to_string(i) + ".plist");
    EXPECT_LE(other.particleFiles().size(), eng::ParticleFiles::kMaxFiles);
    // The first director still has its one entry, a broken file, so the flood of names in the
    // other one didn't reach it.
    EXPECT_EQ(director_.particleFiles().size(), 1u);
}

TEST_F(ParticleFileTest, TextureIsFoundNextToThePlist) {
    LogCapture log;
    auto ps = eng::ParticleSystem::create(director_.textures(), director_.particleFiles(),
                                          "particles/glow_trail.plist");
    // The config names just "spark.png", while the plist lies in the particles folder. An empty
    // log shows that the image was found there without a failed attempt elsewhere being reported.
    EXPECT_TRUE(log.lines.empty()) << log.all();
    ASSERT_NE(ps->texture(), nullptr);
    EXPECT_TRUE(ps->texture()->valid);
    EXPECT_EQ(ps->texture()->size, (eng::Size{8, 8}));
    EXPECT_EQ(ps->displayName(), "particles/glow_trail.plist");
    EXPECT_TRUE(ps->isActive());
}

TEST_F(ParticleFileTest, EffectHasNoSizeAndSimulatesInNodeSpace) {
    auto ps = eng::ParticleSystem::create(director_.textures(), director_.particleFiles(),
                                          "particles/glow_trail.plist");
    ps->setPosition(300, 400);
    // The effect reports no size however far its particles spread, so its box is a point at its
    // position.
    EXPECT_EQ(ps->contentSize(), (eng::Size{0, 0}));
    EXPECT_EQ(ps->boundingBox(), (eng::Rect{300, 400, 0, 0}));

    run(*ps, 0.5);
    ASSERT_GT(ps->particleCount(), 0u);
    // The file's own source position (384, 512) is not added: only the spread is.
    for (const auto& p : ps->particles()) {
        EXPECT_LE(std::fabs(p.startPos.x), 40.0f);
        EXPECT_LE(std::fabs(p.startPos.y), 5.0f);
    }
}

TEST_F(ParticleFileTest, DrawsOneQuadPerParticleWithTheFilesBlend) {
    auto ps = eng::ParticleSystem::create(director_.textures(), director_.particleFiles(),
                                          "particles/glow_trail.plist");
    ps->setPosition(100, 200);
    ps->setOpacity(128);
    run(*ps, 1.0);
    ASSERT_GT(ps->particleCount(), 0u);

    eng::DrawList list;
    ps->drawTree(list, eng::Transform{});
    // One command per particle, in the same order as particles(). The loop pairs them by index.
    ASSERT_EQ(list.commands.size(), ps->particleCount());
    for (size_t i = 0; i < list.commands.size(); ++i) {
        const eng::DrawCommand& cmd = list.commands[i];
        const auto& p = ps->particles()[i];
        EXPECT_EQ(cmd.texture, ps->texture());
        EXPECT_EQ(cmd.blend, eng::BlendFunc::additive());
        const auto& q = cmd.quad;
        // The midpoint of two opposite corners is the centre however the quad is turned, so the
        // rotation doesn't matter for this check. The node's position of (100, 200) is added to
        // the particle's own.
        eng::Vec2 centre = (q[0].position + q[2].position) * 0.5f;
        EXPECT_NEAR(centre.x, 100 + p.pos.x, 1e-3);
        EXPECT_NEAR(centre.y, 200 + p.pos.y, 1e-3);
        eng::Vec2 edge = q[1].position - q[0].position;
        // A turned edge has both an x and a y part, so its length is compared with the size and
        // not its width.
        EXPECT_NEAR(std::hypot(edge.x, edge.y), p.size, 1e-3);
        // The particle's alpha runs from 0 to 1 and is scaled by the node's opacity of 128: 0.5
        // gives 64. The tolerance of 1 allows for rounding to whole steps.
        EXPECT_NEAR(q[0].color.a, std::round(p.color.a * 128), 1.0);
    }
}

TEST_F(ParticleFileTest, QuadTurnsClockwiseWithItsRotation) {
    eng::ParticleConfig c = steadyConfig(1, 10);
    c.startSize = 10;
    // Equal start and end angles keep the turn at 90 for the whole life, so the result doesn't
    // depend on the particle's age.
    c.rotationStart = c.rotationEnd = 90;
    c.textureFileName = "spark.png";
    // The config is built in memory. The name puts it in the particles folder, where the test
    // above finds spark.png beside its plist.
    auto ps = eng::ParticleSystem::create(c, "particles/spin.plist", &director_.textures());
    run(*ps, 10.0 / 1.0 + kStep);  // first particle is born after one interval (10 s)
    ASSERT_EQ(ps->particleCount(), 1u);

    eng::DrawList list;
    ps->drawTree(list, eng::Transform{});
    ASSERT_EQ(list.commands.size(), 1u);
    const auto& q = list.commands[0].quad;
    // The bottom-left corner (-5, -5) turned a quarter clockwise lands at the top left.
    EXPECT_NEAR(q[0].position.x, -5, 1e-4);
    // A clockwise quarter turn maps (x, y) to (y, -x), so (-5, -5) becomes (-5, 5). The texture
    // coordinates stay with their corners, which is what makes the image turn.
    EXPECT_NEAR(q[0].position.y, 5, 1e-4);
    EXPECT_EQ(q[0].uv, (eng::Vec2{0, 1}));
    EXPECT_EQ(q[2].uv, (eng::Vec2{1, 0}));
}

// --- emitter behaviour -------------------------------------------------------------------------------

TEST(ParticleEmitter, EmitsAtPoolOverLifeWithNoBurstAtStart) {
    // One particle every 0.25 s, which is four ticks, so the first tick can't have produced one
    // yet. After a full second, 16 ticks in total, there are 4.
    auto ps = eng::ParticleSystem::create(steadyConfig(8, 2.0f), "steady");  // 4 per second
    ps->tickTree(kStep);
    EXPECT_EQ(ps->particleCount(), 0u) << "no burst at start";
    run(*ps, 1.0 - kStep);
    EXPECT_EQ(ps->particleCount(), 4u);

    size_t most = 0;
    // Ten seconds are five lifetimes, enough for births and deaths to balance.
    for (int frame = 0; frame < 16 * 10; ++frame) {
        size_t before = ps->particleCount();
        ps->tickTree(kStep);
        EXPECT_LE(ps->particleCount(), before + 1) << "one particle per interval, frame " << frame;
        most = std::max(most, ps->particleCount());
    }
    // 4 per second over a life of 2 s fills the pool of 8 exactly. A lower peak would mean that
    // emission falls behind.
    EXPECT_EQ(most, 8u);
    EXPECT_TRUE(ps->isActive()) << "duration -1 is endless";
}

TEST(ParticleEmitter, PoolCapsLongLivedParticles) {
    eng::ParticleConfig c = steadyConfig(8, 2.0f);
    // Emission is still 4 per second, and a particle that lives 3.5 s would need 14 places to be
    // covered. Emission has to wait for a free place instead of going over 8.
    c.lifeVariance = 1.5f;  // some live 3.5 s, longer than the pool can cover
    auto ps = eng::ParticleSystem::create(c, "capped");
    for (int frame = 0; frame < 16 * 20; ++frame) {
        ps->tickTree(kStep);
        ASSERT_LE(ps->particleCount(), 8u) << "frame " << frame;
    }
    // A long stall with a full pool must not store up a burst for afterwards.
    run(*ps, 30.0, 10.0);
    EXPECT_EQ(ps->particleCount(), 0u);
    ps->tickTree(kStep);
    EXPECT_LE(ps->particleCount(), 1u);
}

TEST(ParticleEmitter, FiniteDurationStopsAndParticlesDieOut) {
    // The interval of 1/16 s equals the tick, so a particle is due on every tick.
    eng::ParticleConfig c = steadyConfig(8, 0.5f);  // 16 per second
    c.duration = 1.0f;
    auto ps = eng::ParticleSystem::create(c, "burst");
    run(*ps, 0.5);
    EXPECT_TRUE(ps->isActive());
    EXPECT_GT(ps->particleCount(), 0u);
    // This brings the time to exactly 1.0 s, where emission must have ended while the last half
    // second of particles is still alive.
    run(*ps, 0.5);
    EXPECT_FALSE(ps->isActive());
    EXPECT_GT(ps->particleCount(), 0u) << "live particles finish their lives";
    // As long as one full life, so even a particle born on the last active tick is gone.
    run(*ps, 0.5);
    EXPECT_EQ(ps->particleCount(), 0u);
    run(*ps, 2.0);
    EXPECT_EQ(ps->particleCount(), 0u) << "emission does not come back";

    // Starts the effect again after it has run out: the elapsed time has to go back to zero, or
    // the emitter would stop at once.
    ps->resetSystem();
    EXPECT_TRUE(ps->isActive());
    run(*ps, 0.25);
    EXPECT_GT(ps->particleCount(), 0u);
}

// Emission stops on the frame its duration is reached, like a one-shot call of the same length.
TEST(ParticleEmitter, FiniteDurationStopsOnTheFrameItIsReached) {
    // Several of these lengths have no exact binary form. 0.1f is a hair above 0.1, so six frames
    // of 1/60 s fall just short of it, and a bare comparison would run a seventh frame. The stop
    // therefore needs a small margin.
    const struct {
        float duration;
        double dt;
        int frames;
    } cases[] = {{0.1f, 1.0 / 60.0, 6},
                 {0.1f, double(1.0f / 60.0f), 6},
                 {0.3f, 1.0 / 60.0, 18},
                 {1.5f, 1.0 / 60.0, 90},
                 {0.5f, 1.0 / 30.0, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.duration) + " s at dt " + std::to_string(c.dt));
        eng::ParticleConfig config = steadyConfig(8, 0.5f);
        config.duration = c.duration;
        auto ps = eng::ParticleSystem::create(config, "timed");
        // Starts at 1 and so runs one tick less than the full number; the last tick follows on its
        // own, which pins the end to a single frame.
        for (int i = 1; i < c.frames; ++i) ps->tickTree(c.dt);
        EXPECT_TRUE(ps->isActive()) << "one frame early";
        ps->tickTree(c.dt);
        EXPECT_FALSE(ps->isActive()) << "a frame late";
    }
}

// A burst gives every particle its duration holds, at the game's frame rate too, where the sum of
// frame times lands a hair under an emission time.
TEST(ParticleEmitter, FiniteBurstEmitsEveryParticleOnTime) {
    // The count is the duration divided by the interval: 20 particles over 1 s are 0.05 s apart,
    // and 0.5 s holds 10 of them. No duration is longer than the life in its row, so nothing dies
    // before the end and the live count equals the number emitted.
    const struct {
        int maxParticles;
        float life, duration;
        double dt;
        size_t count;
    } cases[] = {{20, 1.0f, 0.5f, 1.0 / 60.0, 10}, {60, 1.0f, 0.5f, 1.0 / 60.0, 30},
                 {50, 1.0f, 0.6f, 1.0 / 60.0, 30}, {20, 1.0f, 0.5f, double(1.0f / 60.0f), 10},
                 {10, 1.0f, 0.7f, 1.0 / 60.0, 7},  {90, 1.8f, 1.0f, 1.0 / 60.0, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.maxParticles) + " over " + std::to_string(c.life) + " s for " +
                     std::to_string(c.duration) + " s at dt " + std::to_string(c.dt));
        eng::ParticleConfig config = steadyConfig(c.maxParticles, c.life);
        config.duration = c.duration;
        auto ps = eng::ParticleSystem::create(config, "burst");
        const double interval = double(c.life) / c.maxParticles;
        size_t frames = 0;
        // The limit of 1000 frames ends the test with a failure, not a hang, if the emitter
        // doesn't stop.
        while (ps->isActive() && frames < 1000) {
            ps->tickTree(c.dt);
            ++frames;
            const double t = frames * c.dt;
            // The expected number at time t, with a margin for sums that land just under an
            // emission time. At 0.05 s apart and 60 frames per second, frame 3 reaches 0.05 s and
            // has to show the first particle already, not on frame 4.
            EXPECT_EQ(ps->particleCount(), std::min(c.count, size_t(std::floor(t / interval + 1e-6))))
                << "frame " << frames;
        }
        // The loop ends on the frame that stops emission, so the particle due at that same moment
        // has to be included.
        EXPECT_EQ(ps->particleCount(), c.count);
    }
}

TEST(ParticleEmitter, StopSystemEndsEmissionAtOnce) {
    auto ps = eng::ParticleSystem::create(steadyConfig(8, 1.0f), "stopped");
    run(*ps, 0.5);
    // One particle every 0.125 s gives 4 by now. After the stop this number may go down but not
    // up.
    const size_t alive = ps->particleCount();
    ASSERT_GT(alive, 0u);
    ps->stopSystem();
    EXPECT_FALSE(ps->isActive());
    ps->tickTree(kStep);
    EXPECT_LE(ps->particleCount(), alive);
    // A second is one full life, so the particles that were alive at the stop have run out by its
    // end.
    run(*ps, 1.0);
    EXPECT_EQ(ps->particleCount(), 0u);
}

TEST(ParticleEmitter, GravityModeFollowsAngleSpeedAndGravity) {
    eng::ParticleConfig c = steadyConfig(1, 4.0f);  // one particle, born at t = 4 s
    c.angle = 90;
    c.speed = 100;
    c.gravity = {0, -50};
    auto ps = eng::ParticleSystem::create(c, "fountain");
    // With a pool of 1 the interval equals the life, so the first particle appears on the last
    // tick of this run. The next one is due at 8 s, well after the checks.
    run(*ps, 4.0);
    ASSERT_EQ(ps->particleCount(), 1u);
    run(*ps, 1.0);
    const auto& p = ps->particles()[0];
    EXPECT_NEAR(p.pos.x, 0, 1e-3);
    // Rising at 100, slowed by 50 per second: about 75 after one second.
    EXPECT_NEAR(p.pos.y, 75, 5);
    // The extra kStep is there because a particle already moves in the tick in which it is born.
    // That makes 17 steps of 1/16 s: 100 - 50 * 1.0625 = 46.875.
    EXPECT_NEAR(p.dir.y, 100 - 50 * (1 + kStep), 1e-2);
}

TEST(ParticleEmitter, RadialModeOrbitsAtItsRadius) {
    eng::ParticleConfig c = steadyConfig(8, 4.0f);
    c.emitterType = 1;
    c.maxRadius = 50;
    c.minRadius = -1;  // constant radius
    c.rotatePerSecond = 90;
    auto ps = eng::ParticleSystem::create(c, "orbit");
    run(*ps, 3.0);
    ASSERT_GT(ps->particleCount(), 0u);
    // There is no spread in the source position, so the distance from the origin is the radius
    // itself.
    for (const auto& p : ps->particles()) EXPECT_NEAR(std::hypot(p.pos.x, p.pos.y), 50, 1e-3);

    // Each has turned 90 degrees per second of its age, starting from the emission angle 0.
    for (const auto& p : ps->particles()) {
        // The age is worked out from the time left and not from the run time, because the
        // particles were born half a second apart.
        const float age = 4.0f - p.timeToLive;
        const float turned = std::atan2(p.pos.y, p.pos.x) * 180 / 3.14159265f;
        // atan2 returns angles from -180 to 180, so a particle that has turned 270 degrees reads
        // as -90. The remainder drops whole turns: -90 - 270 is -360, which counts as 0.
        EXPECT_NEAR(std::remainder(turned - 90 * age, 360.0f), 0, 0.1);
    }
}

TEST(ParticleEmitter, RadialModeShrinksTowardsMinRadius) {
    eng::ParticleConfig c = steadyConfig(8, 4.0f);
    c.emitterType = 1;
    c.maxRadius = 50;
    c.minRadius = 10;
    auto ps = eng::ParticleSystem::create(c, "spiral");
    run(*ps, 3.0);
    ASSERT_GT(ps->particleCount(), 0u);
    for (const auto& p : ps->particles()) {
        // The radius falls in a straight line with the time left: 50 at birth, 30 with 2 s to go
        // and 10 at the end.
        const float expected = 10 + 40 * p.timeToLive / 4.0f;
        EXPECT_NEAR(std::hypot(p.pos.x, p.pos.y), expected, 1e-2);
    }
}

TEST(ParticleEmitter, ColourSizeAndSpinRunFromStartToFinish) {
    eng::ParticleConfig c = steadyConfig(1, 2.0f);
    c.startColor = {1, 0, 0, 1};
    c.finishColor = {0, 0, 1, 0};
    c.startSize = 20;
    c.finishSize = 4;
    c.rotationStart = 0;
    c.rotationEnd = 360;
    auto ps = eng::ParticleSystem::create(c, "fade");
    run(*ps, 2.0);  // born now
    ASSERT_EQ(ps->particleCount(), 1u);
    // The particle has used up a little of its life in the tick that made it, so this is above
    // zero.
    const float born = 2.0f - ps->particles()[0].timeToLive;
    run(*ps, 1.0);
    const auto& p = ps->particles()[0];
    // Taken from the particle's own clock, which includes that first tick. Using the 1 s of the
    // run instead would put each expected value off by a step.
    const float t = (2.0f - p.timeToLive) / 2.0f;  // share of life gone
    EXPECT_GT(born, 0.0f);
    EXPECT_NEAR(p.color.r, 1 - t, 1e-4);
    EXPECT_NEAR(p.color.b, t, 1e-4);
    EXPECT_NEAR(p.color.a, 1 - t, 1e-4);
    // 16 is the whole change in size, from 20 down to 4: at half its life the particle measures
    // 12.
    EXPECT_NEAR(p.size, 20 - 16 * t, 1e-3);
    EXPECT_NEAR(p.rotation, 360 * t, 1e-2);
}

TEST(ParticleEmitter, SameSeedSameEffect) {
    std::string error;
    auto c = eng::loadParticleFile(kData + "/particles/glow_trail.plist", &error);
    ASSERT_TRUE(c) << error;
    auto simulate = [&](uint32_t seed) {
        auto ps = eng::ParticleSystem::create(*c, "seeded");
        // The seed has to be set before the first tick, because the random values are drawn as
        // particles are born.
        ps->setSeed(seed);
        run(*ps, 3.0, 1.0 / 60.0);
        // Returns a copy: the emitter is destroyed at the end of the lambda, and the list goes
        // with it.
        return ps->particles();
    };
    const auto a = simulate(7), b = simulate(7), other = simulate(8);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    for (size_t i = 0; i < a.size(); ++i) {
        // Compared exactly, without a tolerance: the same seed and the same steps have to repeat
        // the same arithmetic. Position, size, colour and life are checked since the effect varies
        // them.
        EXPECT_EQ(a[i].pos, b[i].pos);
        EXPECT_EQ(a[i].size, b[i].size);
        EXPECT_EQ(a[i].color.b, b[i].color.b);
        EXPECT_EQ(a[i].timeToLive, b[i].timeToLive);
    }
    // A different number of particles is proof enough, and it also keeps the loop below from
    // reading past the end of the shorter list.
    bool differs = other.size() != a.size();
    for (size_t i = 0; !differs && i < a.size(); ++i) differs = !(a[i].pos == other[i].pos);
    EXPECT_TRUE(differs) << "another seed gives another effect";
}

TEST(ParticleEmitter, EmptyPoolNeverEmits) {
    // The interval is the life divided by the pool, which has no value for a pool of 0, so this
    // case needs its own check. The emitter is inactive from the start.
    auto ps = eng::ParticleSystem::create(steadyConfig(0, 1.0f), "nothing");
    EXPECT_FALSE(ps->isActive());
    run(*ps, 2.0);
    EXPECT_EQ(ps->particleCount(), 0u);
    // A reset turns a finished emitter back on, but it must not do so for one without a pool.
    ps->resetSystem();
    run(*ps, 2.0);
    EXPECT_EQ(ps->particleCount(), 0u);
}

TEST(ParticleAssets, EveryShippedEffectLoadsAndRuns) {
    const std::filesystem::path assets = ASSETS_DIR;
    // Checked first because the directory iterator below throws when the folder is missing.
    // Without the assets the test is skipped and doesn't count as failed.
    if (!std::filesystem::is_directory(assets))
        GTEST_SKIP() << "no asset pack";
    int files = 0;
    // Looks at the top folder alone, not at folders inside it.
    for (const auto& entry : std::filesystem::directory_iterator(assets)) {
        if (entry.path().extension() != ".plist")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++files;
        std::string error;
        auto c = eng::loadParticleFile(entry.path().string(), &error);
        ASSERT_TRUE(c) << error;
        EXPECT_GT(c->maxParticles, 0);
        EXPECT_FALSE(c->textureFileName.empty());
        // The image has to lie in the same folder as the plist, which is where the emitter looks
        // for it.
        EXPECT_TRUE(std::filesystem::exists(assets / c->textureFileName)) << c->textureFileName;
        // Created without a texture cache: the effect is simulated here but not drawn.
        auto ps = eng::ParticleSystem::create(*c, entry.path().filename().string());
        run(*ps, 1.0, 1.0 / 60.0);
        EXPECT_GT(ps->particleCount(), 0u);
        // The limit applies to real effects too, whose lives vary and might otherwise ask for more
        // places than the pool has.
        EXPECT_LE(ps->particleCount(), static_cast<size_t>(c->maxParticles));
    }
    // Without this check a folder that exists but holds no effects would pass without testing a
    // single file.
    EXPECT_GT(files, 0);
}

}  // namespace
