// The asset pack against the game: every file name the code can ask for is in assets/, every image
// decodes at the size the manifest records, every particle file parses and names a texture that exists.
// The game checks nothing at run time, so a wrong name or size here is a silent bug there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/particles.h"
#include "engine/plist.h"
#include "support/png_check.h"

namespace fs = std::filesystem;
using fc::test::inspectPng;
using fc::test::PngInfo;

namespace {

// Both paths come from macros that the build must define; there is no fallback here.
const fs::path kSource = SOURCE_DIR;
const fs::path kAssets = ASSETS_DIR;

// Binary mode keeps the bytes unchanged, which the PNG checks depend on. A file that cannot be
// opened gives nullopt, while an empty one gives an empty string, so callers can tell the two
// apart.
std::optional<std::string> readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool endsWith(const std::string& s, const std::string& tail) {
    // The size test comes first because the unsigned subtraction would wrap around for a string
    // shorter than the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool isAssetName(const std::string& s) {
    // A bare extension such as ".png" is not a name: at least one character must precede it. This
    // keeps extension strings in the scanned code from being reported as missing files.
    for (const char* ext : {".png", ".mp3", ".plist"})
        if (endsWith(s, ext) && s.size() > std::string(ext).size())
            return true;
    return false;
}

// ------------------------------------------------------------ manifest ---

// Just enough JSON for {"file": {"width": w, "height": h}, ...}; anything else is a parse error.
class ManifestParser {
public:
    explicit ManifestParser(const std::string& text) : s_(text) {}

    // Entries are stored as they are read, so after a failure out may already hold some of them
    // and the caller has to discard them.
    bool parse(std::map<std::string, std::pair<long, long>>* out, std::string* error) {
        skip();
        if (!eat('{'))
            return fail(error, "expected '{'");
        skip();
        if (eat('}'))
            return true;
        for (;;) {
            std::string file;
            if (!str(&file))
                return fail(error, "expected a file name");
            skip();
            if (!eat(':'))
                return fail(error, "expected ':' after \"" + file + "\"");
            // -1 marks a dimension not seen yet. An empty object {} passes sizeObject and is then
            // rejected by the test below, as is a negative size.
            long w = -1, h = -1;
            if (!sizeObject(&w, &h))
                return fail(error, "bad size object for \"" + file + "\"");
            if (w < 0 || h < 0)
                return fail(error, "\"" + file + "\" lacks width or height");
            (*out)[file] = {w, h};
            skip();
            // After a comma the loop demands another name, so a trailing comma before the closing
            // brace is an error.
            if (eat(','))
                continue;
            if (eat('}'))
                return true;
            return fail(error, "expected ',' or '}'");
        }
    }

private:
    bool sizeObject(long* w, long* h) {
        skip();
        if (!eat('{'))
            return false;
        skip();
        if (eat('}'))
            return true;
        for (;;) {
            std::string key;
            skip();
            if (!str(&key))
                return false;
            skip();
            if (!eat(':'))
                return false;
            skip();
            long v = 0;
            if (!number(&v))
                return false;
            // Other keys are accepted and ignored, provided that their values are numbers too.
            if (key == "width")
                *w = v;
            if (key == "height")
                *h = v;
            skip();
            if (eat(','))
                continue;
            return eat('}');
        }
    }
    // Characters are appended to out, so the caller has to pass an empty string.
    bool str(std::string* out) {
        skip();
        if (!eat('"'))
            return false;
        while (i_ < s_.size() && s_[i_] != '"') {
            // The backslash is dropped and the next character taken as it is: \" gives a quote
            // without ending the string. Other escapes are not translated.
            if (s_[i_] == '\\' && i_ + 1 < s_.size())
                ++i_;
            out->push_back(s_[i_++]);
        }
        return eat('"');
    }
    bool number(long* out) {
        // Leading spaces are not skipped here, unlike in str, so the caller does that first. The
        // cast to uint8_t is needed because std::isdigit is undefined for negative char values.
        size_t start = i_;
        while (i_ < s_.size() && (std::isdigit(uint8_t(s_[i_])) || s_[i_] == '-')) ++i_;
        if (start == i_)
            return false;
        *out = std::stol(s_.substr(start, i_ - start));
        return true;
    }
    void skip() {
        while (i_ < s_.size() && std::isspace(uint8_t(s_[i_]))) ++i_;
    }
    // Moves on only when the character matches, so a caller can try ',' and then '}' at the same
    // position.
    bool eat(char c) {
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    // The result is false in every case, which lets parse report and return in one statement. The
    // offset is where reading stopped.
    bool fail(std::string* error, const std::string& what) {
        *error = what + " at byte " + std::to_string(i_);
        return false;
    }

    // Only a reference is kept, so the text must outlive the parser. In manifest() the local
    // optional holds it for the whole parse.
    const std::string& s_;
    size_t i_ = 0;
};

using Manifest = std::map<std::string, std::pair<long, long>>;

// Reads the file on the first call and hands out the same map afterwards. An unreadable file
// leaves the map empty without a message; the tests that use it check for that themselves.
const Manifest& manifest() {
    static Manifest m;
    static bool loaded = false;
    if (!loaded) {
        // Set before the work is done, so a failed read or parse is not repeated and its error is
        // reported once.
        loaded = true;
        auto text = readFile(kAssets / "manifest.json");
        if (text) {
            std::string error;
            if (!ManifestParser(*text).parse(&m, &error)) {
                // ADD_FAILURE marks the running test as failed without returning, which a function
                // with a return value needs; the ASSERT macros work only in void functions.
                ADD_FAILURE() << "assets/manifest.json: " << error;
                // Drops the entries read before the error, so that no test compares against half a
                // manifest.
                m.clear();
            }
        }
    }
    return m;
}

// ---------------------------------------------------------- code scan ---

struct Literal {
    std::string text;
    std::string where;  // file:line
};

// String literals of a C++ source, comments skipped (a name in a comment asks for nothing).
std::vector<Literal> stringLiterals(const std::string& src, const std::string& file) {
    std::vector<Literal> out;
    // The line number is more than a message detail: assetNamesIn uses it to match a literal with
    // the marker comment on its line.
    int line = 1;
    size_t i = 0;
    const size_t n = src.size();
    while (i < n) {
        char c = src[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (c == '/' && i + 1 < n && src[i + 1] == '/') {
            while (i < n && src[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < n && src[i + 1] == '*') {
            // Line breaks inside the comment are counted while it is skipped. If it is never
            // closed, i ends beyond n and the scan stops.
            i += 2;
            while (i + 1 < n && !(src[i] == '*' && src[i + 1] == '/')) line += src[i++] == '\n';
            i += 2;
        } else if (c == 'R' && i + 1 < n && src[i + 1] == '"' &&
                   (i == 0 || !(std::isalnum(uint8_t(src[i - 1])) || src[i - 1] == '_'))) {
            size_t open = src.find('(', i + 2);
            if (open == std::string::npos)
                break;
            // The closing mark contains the optional delimiter found between the quote and the
            // parenthesis. For R"x(a)x" it is )x", so a plain )" inside the body does not end the
            // literal.
            std::string close = ")" + src.substr(i + 2, open - i - 2) + "\"";
            size_t end = src.find(close, open + 1);
            // An unterminated raw string ends the scan; the literals found so far are still
            // returned.
            if (end == std::string::npos)
                break;
            std::string body = src.substr(open + 1, end - open - 1);
            // Stored before the body's line breaks are added, so the location is the line where
            // the literal starts.
            out.push_back({body, file + ":" + std::to_string(line)});
            line += int(std::count(body.begin(), body.end(), '\n'));
            i = end + close.size();
        } else if (c == '"' || c == '\'') {
            // Character literals take the same path, since '"' would otherwise look like the start
            // of a string. Only the double-quoted ones are kept.
            const int startLine = line;
            std::string body;
            ++i;
            while (i < n && src[i] != c && src[i] != '\n') {
                if (src[i] == '\\' && i + 1 < n) {
                    // Keeps the escaped character without its backslash, so an escaped quote
                    // becomes part of the text and does not end it.
                    body.push_back(src[i + 1]);
                    i += 2;
                } else {
                    body.push_back(src[i++]);
                }
            }
            ++i;
            if (c == '"')
                out.push_back({body, file + ":" + std::to_string(startLine)});
        } else {
            ++i;
        }
    }
    return out;
}

// Lines that name a file the program writes rather than loads say so with this comment.
const char* const kNotAnAsset = "not an asset";

// A folder that does not exist gives an empty list, not an error, so a test can decide to skip.
std::vector<Literal> assetNamesIn(const fs::path& root) {
    std::vector<Literal> names;
    if (!fs::exists(root))
        return names;
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const std::string ext = e.path().extension().string();
        if (e.is_regular_file() &&
            (ext == ".cpp" || ext == ".cc" || ext == ".h" || ext == ".hpp" || ext == ".inl"))
            files.push_back(e.path());
    }
    // Directory iteration has no defined order; sorting makes the reports and the expected lists
    // in the tests repeatable.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        auto src = readFile(f);
        if (!src)
            continue;
        // Holds the numbers of the lines with the marker comment, counted from 1 as in
        // stringLiterals. One marker therefore excludes the asset names that start on its line.
        std::set<int> skipped;
        std::istringstream lines(*src);
        std::string text;
        for (int n = 1; std::getline(lines, text); ++n)
            if (text.find(kNotAnAsset) != std::string::npos)
                skipped.insert(n);
        const std::string rel = fs::relative(f, kSource).string();
        for (auto& lit : stringLiterals(*src, rel)) {
            // The line number stands after the last colon, so a colon within the path does no
            // harm.
            const int line = std::stoi(lit.where.substr(lit.where.rfind(':') + 1));
            if (isAssetName(lit.text) && !skipped.count(line))
                names.push_back(lit);
        }
    }
    return names;
}

// The game's screens and the desktop host (its stand-in advertisement) load assets by name.
std::vector<Literal> assetNamesInCode() {
    std::vector<Literal> names = assetNamesIn(kSource / "game");
    for (auto& lit : assetNamesIn(kSource / "desktop")) names.push_back(lit);
    return names;
}

// Frame sequences whose ranges the game depends on exactly.
struct KnownFormat {
    const char* format;
    // Both ends are included.
    int first, last;
};
// The format text must equal the literal in the game code character for character, or the lookup
// in EveryNameInTheCodeIsAnAsset misses it and checks only for a single frame. The 0 before %d is
// plain text and not padding, so frame 10 of L4_ice is L4_ice_010.png.
const KnownFormat kKnownFormats[] = {
    {"L3_fane_0%d.png", 1, 8},  {"L3_injection_0%d.png", 1, 4},   {"L4_ice_0%d.png", 1, 10},
    {"L5_spray_0%d.png", 1, 2}, {"L6_nail_cutter_0%d.png", 1, 3},
};

// Expands every integer conversion (%d, %i, %02d ...) with k; nothing when the format has another one.
std::optional<std::string> expand(const std::string& fmt, int k) {
    std::string out;
    for (size_t i = 0; i < fmt.size(); ++i) {
        if (fmt[i] != '%') {
            out.push_back(fmt[i]);
            continue;
        }
        size_t j = i + 1;
        // "%%" stands for one percent sign. i is set to the second one, and the loop's own
        // increment steps past it.
        if (j < fmt.size() && fmt[j] == '%') {
            out.push_back('%');
            i = j;
            continue;
        }
        // A leading 0 is the padding flag and is taken before the width digits. For "%02d" and k =
        // 7 the width is 2 and "7" becomes "07"; k = 10 already fills the width and stays "10".
        bool zero = j < fmt.size() && fmt[j] == '0';
        if (zero)
            ++j;
        int width = 0;
        while (j < fmt.size() && std::isdigit(uint8_t(fmt[j]))) width = width * 10 + (fmt[j++] - '0');
        // Also covers a percent sign at the end of the text, where no conversion letter follows.
        if (j >= fmt.size() || (fmt[j] != 'd' && fmt[j] != 'i'))
            return std::nullopt;
        std::string num = std::to_string(k);
        if (int(num.size()) < width)
            num.insert(0, width - num.size(), zero ? '0' : ' ');
        out += num;
        i = j;
    }
    return out;
}

// Assets lie directly in one folder, so a name with a slash is refused even if such a path exists.
bool inAssets(const std::string& name) {
    return name.find('/') == std::string::npos && fs::is_regular_file(kAssets / name);
}

// -------------------------------------------------------------- plist ---

// The particle description's top dictionary, read by the engine's own property list reader.
struct PlistCheck {
    std::string error;  // empty when fine
    eng::PlistDict values;
};

// Also read as a particle effect, as the game will.
PlistCheck checkPlist(const std::string& xml) {
    PlistCheck r;
    // The effect is parsed only if the dictionary was read, so the first error is the one kept.
    // After either failure the values are emptied, and callers cannot pick up keys from a bad
    // file.
    if (!eng::parsePlistDict(xml, &r.values, &r.error) || !eng::parseParticlePlist(xml, &r.error))
        r.values.clear();
    return r;
}

std::vector<fs::path> assetsWithExtension(const std::string& ext) {
    std::vector<fs::path> out;
    if (!fs::exists(kAssets))
        return out;
    // Looks at the top level only, in line with inAssets, which refuses names with a slash. The
    // extension has to match exactly, including its case.
    for (const auto& e : fs::directory_iterator(kAssets))
        if (e.is_regular_file() && e.path().extension() == ext)
            out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// Collects the images that particle files refer to, which the PNG size test lets pass without a
// manifest entry. Files that fail to parse add nothing here; the particle test reports them.
std::set<std::string> particleTextures() {
    std::set<std::string> out;
    for (const auto& p : assetsWithExtension(".plist")) {
        auto xml = readFile(p);
        if (!xml)
            continue;
        auto check = checkPlist(*xml);
        auto it = check.values.find("textureFileName");
        if (check.error.empty() && it != check.values.end())
            out.insert(it->second.text);
    }
    return out;
}

std::string joinLines(const std::vector<std::string>& v) {
    std::string s;
    // Each item brings its own line break, so the list can directly follow the text of a message.
    for (const auto& x : v) s += "\n  " + x;
    return s;
}

// -------------------------------------------------------------- tests ---

TEST(CatalogueTools, ExpandsIntegerConversions) {
    struct Case {
        const char* fmt;
        int k;
        const char* want;
    } cases[] = {
        {"L4_ice_0%d.png", 10, "L4_ice_010.png"},
        {"L3_fane_0%d.png", 3, "L3_fane_03.png"},
        {"thumb_%02d.png", 7, "thumb_07.png"},
        {"level_%i_%d.png", 2, "level_2_2.png"},
        {"plain.png", 4, "plain.png"},
    };
    for (const auto& c : cases) EXPECT_EQ(expand(c.fmt, c.k).value_or("<none>"), c.want) << c.fmt;
    EXPECT_FALSE(expand("name_%s.png", 1).has_value());
}

TEST(CatalogueTools, FindsLiteralsOutsideComments) {
    const std::string src =
        "// \"commented.png\"\n"
        "auto a = \"first.png\"; /* \"also_commented.mp3\"\n still comment */ auto b = 'x';\n"
        "auto c = \"esc\\\"aped.plist\"; auto d = R\"(raw.png)\";\n";
    auto lits = stringLiterals(src, "f.cpp");
    std::vector<std::string> names;
    for (auto& l : lits) names.push_back(l.text + "@" + l.where);
    EXPECT_EQ(names,
              (std::vector<std::string>{"first.png@f.cpp:2", "esc\"aped.plist@f.cpp:4", "raw.png@f.cpp:4"}));
}

TEST(CatalogueTools, SkipsFilesTheProgramWrites) {
    const fs::path root = fs::path(testing::TempDir()) / "catalogue_scan";
    // An aborted earlier run may have left files behind, and their names would be found as well.
    fs::remove_all(root);
    fs::create_directories(root / "sub");
    // The stream is a temporary that closes at the end of the statement, so the content is written
    // out before the scan reads it.
    std::ofstream(root / "a.cpp") << "auto bg = \"L2_bg.png\";\n"
                                     "auto shot = \"shot.png\";  // not an asset: the screenshot we write\n";
    std::ofstream(root / "sub" / "b.h") << "#define SOUND \"Tap_Sound.mp3\"\n";
    std::ofstream(root / "notes.txt") << "\"ignored.png\"\n";
    std::vector<std::string> names;
    for (auto& l : assetNamesIn(root)) names.push_back(l.text);
    // The order follows from the sorted paths, a.cpp before sub/b.h. The text file is ignored for
    // its extension, and shot.png for the marker on its line.
    EXPECT_EQ(names, (std::vector<std::string>{"L2_bg.png", "Tap_Sound.mp3"}));
    fs::remove_all(root);
}

TEST(CatalogueTools, RejectsDamagedPngs) {
    auto good = readFile(kAssets / "dott_sprite.png");
    if (!good)
        GTEST_SKIP() << "no dott_sprite.png to damage";
    // The undamaged image must pass first; otherwise the rejections below would prove nothing
    // about the damage.
    ASSERT_TRUE(inspectPng(*good).ok) << inspectPng(*good).error;
    std::string truncated = good->substr(0, good->size() / 2);
    EXPECT_FALSE(inspectPng(truncated).ok);
    std::string flipped = *good;
    flipped[40] ^= 0x55;  // inside IHDR or the first data chunk: the CRC no longer matches
    EXPECT_FALSE(inspectPng(flipped).ok);
    EXPECT_FALSE(inspectPng("GIF89a....").ok);
}

TEST(CatalogueTools, ChecksPlistStructure) {
    auto ok = checkPlist(
        "<plist><dict><key>maxParticles</key><integer>40</integer>"
        "<key>textureFileName</key><string>star.png</string><key>rotationIsDir</key><false/>"
        "</dict></plist>");
    EXPECT_EQ(ok.error, "");
    EXPECT_EQ(ok.values["textureFileName"].text, "star.png");
    // Three kinds of damage must each give an error text: a key without a value, a real that is
    // not a number, and a top element that is not a dictionary.
    EXPECT_NE(checkPlist("<plist><dict><key>a</key></dict></plist>").error, "");
    EXPECT_NE(checkPlist("<plist><dict><key>angle</key><real>x</real></dict></plist>").error, "");
    EXPECT_NE(checkPlist("<plist><array/></plist>").error, "");
}

TEST(Catalogue, EveryNameInTheCodeIsAnAsset) {
    auto names = assetNamesInCode();
    if (names.empty())
        GTEST_SKIP() << "no asset names in game/ yet";
    std::vector<std::string> missing;
    std::set<std::string> seen;
    for (const auto& lit : names) {
        // Keyed by name and location: a name used in two places is reported for both, but a
        // repetition on the same line only once.
        if (!seen.insert(lit.text + lit.where).second)
            continue;
        if (lit.text.find('%') == std::string::npos) {
            if (!inAssets(lit.text))
                missing.push_back(lit.text + "  (" + lit.where + ")");
            continue;
        }
        // Whether a format can be expanded does not depend on the number, so passing this test
        // with 1 makes it valid to dereference the later expand results.
        if (!expand(lit.text, 1)) {
            missing.push_back(lit.text + "  (" + lit.where + "): cannot expand this format");
            continue;
        }
        const KnownFormat* known = nullptr;
        for (const auto& k : kKnownFormats)
            if (lit.text == k.format)
                known = &k;
        // With a listed range every frame has to exist, and each missing one is reported on its
        // own.
        if (known) {
            for (int k = known->first; k <= known->last; ++k)
                if (!inAssets(*expand(lit.text, k)))
                    missing.push_back(*expand(lit.text, k) + "  (frame " + std::to_string(k) + " of " +
                                      lit.text + ", " + lit.where + ")");
        } else {
            // The range is not known for other formats, so a single existing frame from 1 to 10 is
            // enough. A gap in such a sequence is not noticed; adding the format to kKnownFormats
            // makes the check strict.
            bool any = false;
            for (int k = 1; k <= 10 && !any; ++k) any = inAssets(*expand(lit.text, k));
            if (!any)
                missing.push_back(lit.text + "  (" + lit.where + "): no frame 1 to 10 exists");
        }
    }
    EXPECT_TRUE(missing.empty()) << missing.size()
                                 << " asset names in the code have no file in assets/:" << joinLines(missing);
}

TEST(Catalogue, KnownFrameSequencesAreComplete) {
    // Works from the table alone, so the frames are checked even if no scanned source contains the
    // format.
    std::vector<std::string> missing;
    for (const auto& k : kKnownFormats)
        for (int i = k.first; i <= k.last; ++i)
            if (!inAssets(*expand(k.format, i)))
                missing.push_back(*expand(k.format, i));
    EXPECT_TRUE(missing.empty()) << "missing frames:" << joinLines(missing);
}

TEST(Catalogue, EveryPngDecodesAtItsManifestSize) {
    // manifest() returns an empty map for an absent file, so this separate check gives the clearer
    // message.
    ASSERT_TRUE(fs::exists(kAssets / "manifest.json")) << "assets/manifest.json is missing";
    const auto& m = manifest();
    ASSERT_FALSE(m.empty()) << "assets/manifest.json lists no image";
    const auto textures = particleTextures();
    std::vector<std::string> bad;
    for (const auto& p : assetsWithExtension(".png")) {
        const std::string name = p.filename().string();
        auto bytes = readFile(p);
        // Gives an unreadable file the same shape as a failed inspection, so one branch reports
        // both.
        PngInfo info = bytes ? inspectPng(*bytes) : PngInfo{false, "unreadable", 0, 0};
        if (!info.ok) {
            bad.push_back(name + ": " + info.error);
            continue;
        }
        auto it = m.find(name);
        if (it == m.end()) {
            // A particle texture may be absent from the manifest. If it does have an entry, its
            // size is compared like that of other images.
            if (!textures.count(name))
                bad.push_back(name + ": not in the manifest");
            continue;
        }
        if (long(info.width) != it->second.first || long(info.height) != it->second.second)
            bad.push_back(name + ": is " + std::to_string(info.width) + "x" + std::to_string(info.height) +
                          ", manifest says " + std::to_string(it->second.first) + "x" +
                          std::to_string(it->second.second));
    }
    // The loop above starts from the files; this one starts from the manifest and finds entries
    // whose image is gone.
    for (const auto& [name, size] : m)
        if (!inAssets(name))
            bad.push_back(name + ": in the manifest but not in assets/");
    EXPECT_TRUE(bad.empty()) << bad.size() << " images disagree with the manifest:" << joinLines(bad);
}

TEST(Catalogue, EveryDesignImageIsThereAtItsManifestSize) {
    // EXPECTED_IMAGES is a macro with the path of a text list, one file name per line.
    auto list = readFile(EXPECTED_IMAGES);
    ASSERT_TRUE(list) << "cannot read " << EXPECTED_IMAGES;
    const auto& m = manifest();
    std::vector<std::string> bad;
    std::istringstream in(*list);
    std::string name;
    int count = 0;
    while (std::getline(in, name)) {
        // Blank lines and lines starting with # are not names and do not count towards the total.
        if (name.empty() || name[0] == '#')
            continue;
        ++count;
        auto bytes = readFile(kAssets / name);
        if (!bytes) {
            bad.push_back(name + ": missing");
            continue;
        }
        PngInfo info = inspectPng(*bytes);
        auto it = m.find(name);
        if (!info.ok)
            bad.push_back(name + ": " + info.error);
        else if (it == m.end())
            bad.push_back(name + ": not in the manifest");
        else if (long(info.width) != it->second.first || long(info.height) != it->second.second)
            bad.push_back(name + ": size differs from the manifest");
    }
    // An empty or cut-off list would let the loop pass with little or nothing checked, so at least
    // 201 names are required.
    EXPECT_GT(count, 200);
    EXPECT_TRUE(bad.empty()) << bad.size() << " design images are not right:" << joinLines(bad);
}

TEST(Catalogue, EveryParticleFileParsesAndNamesAnExistingTexture) {
    std::vector<std::string> bad;
    for (const auto& p : assetsWithExtension(".plist")) {
        const std::string name = p.filename().string();
        auto xml = readFile(p);
        auto check = xml ? checkPlist(*xml) : PlistCheck{"unreadable", {}};
        if (!check.error.empty()) {
            bad.push_back(name + ": " + check.error);
            continue;
        }
        // Each missing key is reported separately, so one run shows everything a file lacks.
        for (const char* key : {"maxParticles", "particleLifespan", "emitterType", "textureFileName"})
            if (!check.values.count(key))
                bad.push_back(name + ": no " + key);
        auto tex = check.values.find("textureFileName");
        // The missing texture key has already been reported by the loop above, and there is no
        // name to look up.
        if (tex == check.values.end())
            continue;
        const std::string& texture = tex->second.text;
        auto bytes = readFile(kAssets / texture);
        // Reading alone would accept a path with a slash, so inAssets is asked as well.
        if (!inAssets(texture) || !bytes)
            bad.push_back(name + ": texture " + texture + " is not in assets/");
        else if (PngInfo info = inspectPng(*bytes); !info.ok)
            bad.push_back(name + ": texture " + texture + ": " + info.error);
    }
    EXPECT_TRUE(bad.empty()) << bad.size() << " particle files are not right:" << joinLines(bad);
}

TEST(Catalogue, EverySoundLooksLikeMpegAudio) {
    std::vector<std::string> bad;
    for (const auto& p : assetsWithExtension(".mp3")) {
        // An unreadable file becomes an empty string and then fails the size test below.
        auto b = readFile(p).value_or("");
        bool id3 = b.compare(0, 3, "ID3") == 0;
        // An MPEG audio frame starts with 11 set bits: a full 0xFF byte and the top three bits of
        // the next. A second byte of 0xFB gives 0xFB & 0xE0 = 0xE0 and passes. The casts matter
        // where char is signed, as 0xFF would otherwise compare as -1.
        bool sync = b.size() > 2 && uint8_t(b[0]) == 0xFF && (uint8_t(b[1]) & 0xE0) == 0xE0;
        // Either an ID3 tag or a frame start at the first byte is accepted, but a file under 128
        // bytes is refused whatever it begins with.
        if (b.size() < 128 || !(id3 || sync))
            bad.push_back(p.filename().string());
    }
    EXPECT_TRUE(bad.empty()) << "not MPEG audio:" << joinLines(bad);
}

}  // namespace
