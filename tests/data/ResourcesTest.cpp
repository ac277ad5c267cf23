/*
 * Loads text and pictures by name from a temporary assets folder and checks what Resources returns
 * and how many error lines it logs. The fixture also places a file outside that folder and links
 * leading to it, for the tests of names and links that must be refused. The root is shared static
 * state, so each test sets it and clears it again. The final test covers how the root is chosen
 * when none has been set.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "data/TempDir.h"
#include "engine/data/Resources.h"
#include "support/LogCapture.h"

// Writing test pictures only; static so it cannot clash with any other stb user in the program.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

using eng::Resources;
namespace fs = std::filesystem;

namespace {

// assets/ with a few files, and a secret file next to (outside) it.
class ResourcesTest : public testing::Test {
protected:
    void SetUp() override {
        root_ = dir_ / "assets";
        TempDir::Write(root_ / "TileGroups.json", R"({"groups":[]})");
        // The first three bytes are the UTF-8 byte-order mark, which a loader has to remove or it
        // would end up in front of the first key.
        TempDir::Write(root_ / "My" / "lang.txt", "\xEF\xBB\xBFkey=值\n");
        TempDir::Write(root_ / "Both.json", "json");
        // Same name as the json file, so the lookup has to choose between two endings.
        TempDir::Write(root_ / "Both.txt", "txt");
        TempDir::Write(root_ / "broken.png", "not a picture at all");
        TempDir::Write(dir_ / "secret.txt", "outside the assets");
        fs::create_symlink(dir_ / "secret.txt", root_ / "link.txt");
        // Points at the parent of assets, so up/secret leaves the root while up/assets/TileGroups
        // ends inside it again.
        fs::create_directory_symlink(dir_.Path(), root_ / "up");
        Resources::SetRoot(root_);
    }
    // The temporary folder belongs to this test alone, so the next one must not inherit it as
    // root.
    void TearDown() override { Resources::SetRoot({}); }

    TempDir dir_;
    fs::path root_;
};

}  // namespace

TEST_F(ResourcesTest, TextIsFoundByNameJsonFirst) {
    LogCapture log;
    EXPECT_EQ(Resources::LoadText("TileGroups"), R"({"groups":[]})");
    EXPECT_EQ(Resources::LoadText("My/lang"), "key=值\n") << "the byte-order mark is dropped";
    EXPECT_EQ(Resources::LoadText("Both"), "json");
    EXPECT_TRUE(Resources::Exists("TileGroups"));
    EXPECT_TRUE(Resources::Exists("My/lang"));
    EXPECT_FALSE(Resources::Exists("My"));  // a folder is not a resource
    EXPECT_FALSE(Resources::Exists("Missing"));
    EXPECT_TRUE(log.Errors().empty()) << "Exists says nothing about a missing file";
}

TEST_F(ResourcesTest, AMissingResourceGivesNothingAndOneLine) {
    LogCapture log;
    EXPECT_FALSE(Resources::LoadText("Nope").has_value());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("'Nope'"), std::string::npos) << log.Errors()[0];
    EXPECT_EQ(Resources::LoadPicture("TileGroups"), nullptr) << "a text is not a picture";
    // The first line came from LoadText; a failed picture adds exactly one more.
    EXPECT_EQ(log.Errors().size(), 2u);
}

TEST_F(ResourcesTest, NamesThatCouldLeaveTheRootAreRefused) {
    // An array of std::string, because one name has a zero byte inside: as a plain literal it
    // would shrink to "My" and test something else.
    const std::string cases[] = {
        "../secret", "My/../../secret", "/etc/passwd",  "My\\lang", std::string("My\0lang", 7),
        "",          "My//lang",        "./TileGroups", "My/",      "My/./lang",
        "..",
    };
    for (const std::string& name : cases) {
        LogCapture log;
        EXPECT_FALSE(Resources::LoadText(name).has_value()) << name;
        EXPECT_EQ(Resources::LoadPicture(name), nullptr) << name;
        EXPECT_FALSE(Resources::Exists(name)) << name;
        // Exists logs here too, unlike for a name that is merely missing: a refused name is
        // reported by all three calls.
        EXPECT_EQ(log.Errors().size(), 3u) << "one line per refused call: " << name;
        for (const auto& line : log.Errors()) EXPECT_NE(line.find("refused"), std::string::npos) << line;
    }
}

TEST_F(ResourcesTest, LinksLeadingOutOfTheRootAreRefused) {
    for (const char* name : {"link", "up/secret"}) {
        LogCapture log;
        // Both names are plain and pass as text; the escape only shows once the links are
        // followed, hence "outside" in the log line.
        EXPECT_FALSE(Resources::LoadText(name).has_value()) << name;
        EXPECT_FALSE(Resources::Exists(name)) << name;
        EXPECT_EQ(log.Errors().size(), 2u) << name;
        for (const auto& line : log.Errors()) EXPECT_NE(line.find("outside"), std::string::npos) << line;
    }
    // A link that goes out and comes back in stays inside.
    EXPECT_EQ(Resources::LoadText("up/assets/TileGroups"), R"({"groups":[]})");
}

TEST_F(ResourcesTest, APictureLoadsAsRgbaRowsFromTheTop) {
    // 2 x 3, every pixel different, alpha included.
    const std::vector<uint8_t> pixels = {255, 0, 0,   255, 0,   255, 0,   255,  //
                                         0,   0, 255, 255, 10,  20,  30,  128,  //
                                         1,   2, 3,   4,   250, 251, 252, 253};
    fs::create_directories(root_ / "Age");
    // The last argument is the length of a row in bytes: 2 pixels of 4 channels make 8. The
    // function returns 0 when it fails.
    ASSERT_NE(stbi_write_png((root_ / "Age" / "badge.png").c_str(), 2, 3, 4, pixels.data(), 8), 0);
    LogCapture log;
    const eng::TexturePtr texture = Resources::LoadPicture("Age/badge");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Name(), "Age/badge");
    EXPECT_EQ(texture->Width(), 2);
    EXPECT_EQ(texture->Height(), 3);
    // Compared byte for byte, so a flipped picture, swapped channels or colours multiplied by
    // alpha would fail: 10, 20, 30 with alpha 128 must come back unchanged.
    EXPECT_EQ(texture->Pixels(), pixels);
    EXPECT_TRUE(Resources::Exists("Age/badge"));
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ResourcesTest, ABrokenPictureGivesNullAndOneLine) {
    LogCapture log;
    EXPECT_EQ(Resources::LoadPicture("broken"), nullptr);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("broken.png"), std::string::npos) << log.Errors()[0];
}

TEST(ResourcesRoot, FollowsTheEnvironmentThenTheExecutable) {
    TempDir dir;
    Resources::SetRoot({});
    const char* old = std::getenv("MELDHEAP_ASSETS");
    // Copied because setenv may invalidate the text that getenv points to. After this, old is only
    // compared with null.
    const std::string saved = old != nullptr ? old : "";
    setenv("MELDHEAP_ASSETS", dir.Path().c_str(), 1);
    EXPECT_EQ(Resources::Root(), dir.Path());

    Resources::SetRoot({});  // forget the resolved root
    setenv("MELDHEAP_ASSETS", (dir / "missing").c_str(), 1);
    {
        LogCapture log;
        const fs::path root = Resources::Root();
        // A folder that does not exist is reported and passed over; the root chosen instead still
        // has to be named assets.
        EXPECT_NE(root, dir / "missing");
        EXPECT_EQ(root.filename(), "assets");
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find("MELDHEAP_ASSETS"), std::string::npos);
    }
    // Nothing creates this folder: a root set by hand is returned as given, even with the variable
    // still set.
    Resources::SetRoot(dir / "explicit");
    EXPECT_EQ(Resources::Root(), dir / "explicit") << "an explicit root wins";

    // An unset variable and an empty one are different, so the variable is removed again if it was
    // not there before.
    if (old != nullptr) {
        setenv("MELDHEAP_ASSETS", saved.c_str(), 1);
    } else {
        unsetenv("MELDHEAP_ASSETS");
    }
    Resources::SetRoot({});
}
