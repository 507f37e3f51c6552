/*
 * Writes real files into a folder of the test's own and reads them back through a newly built
 * object, so the values compared have been on disk. The fixture makes that folder under a random
 * name for each test and deletes it afterwards. A restart is acted out by building the same object
 * again on the same folder.
 */
#include "platform/storage/storage.hpp"

#include <filesystem>

#include "platform/storage/cipher.hpp"
#include "platform/storage/files.hpp"
#include "platform/storage/home_folder.hpp"
#include "support/world_test.hpp"

namespace hw {
namespace {

class LocalStorage : public testing::Test {
protected:
    ~LocalStorage() override { std::filesystem::remove_all(home.path()); }

    // Two calls share the folder but not the credential store, which is new each time.
    Storage start() { return Storage(home, std::make_shared<MemoryCredentialStore>()); }

    ErrorWatch errors;
    HomeFolder home{testing::TempDir() + "hearthwall-" + randomHex(8)};
    // Built from home, so it must stay declared below it: members are initialised in the order of
    // their declaration.
    std::string path = home.file("save");
};

TEST_F(LocalStorage, TypedValuesSurviveARestartEncrypted) {
    {
        // The block destroys this writer before the file is read below.
        SaveFile save(path, "secret");
        for (int i = 0; i <= 500; ++i) save.save("Quality", i);
        save.save("BGM", 0.1f);
        save.save("FXM", 1.0f);
        save.save("Shake", false);
        save.save("용사", "progress/3");
        save.save("GUEST", true);
        save.deleteKey("GUEST");
    }
    EXPECT_EQ(readWholeFile(path)->find("progress"), std::string::npos);

    const SaveFile save(path, "secret");
    EXPECT_EQ(save.load<int>("Quality"), 500);
    EXPECT_EQ(save.load<float>("BGM"), 0.1f);
    EXPECT_EQ(save.load<float>("FXM"), 1.0f);
    EXPECT_FALSE(save.load("Shake", true));
    EXPECT_EQ(save.load<std::string>("용사"), "progress/3");
    EXPECT_FALSE(save.exists("GUEST"));

    // The key holds a float, so asking for an int gives the fallback, 7, and an error that names
    // the key.
    EXPECT_EQ(save.load("FXM", 7), 7);
    EXPECT_NE(errors.take().find("FXM"), std::string::npos);
}

TEST_F(LocalStorage, ADamagedSaveIsSetAside) {
    SaveFile(path, "secret").save("Quality", 60);
    const std::string good = *readWholeFile(path);
    std::string flipped = good;
    // One bit changes and the length stays, so the size cannot give the damage away.
    flipped[good.size() - 20] ^= 1;

    // The last case is sealed with the right password but holds JSON that breaks off, so it opens
    // and then fails to parse.
    const std::pair<std::string, const char*> cases[] = {{flipped, "secret"},
                                                         {good.substr(0, 10), "secret"},
                                                         {"", "secret"},
                                                         {good, "other"},
                                                         {Cipher("secret").seal("{\"Quality\": [\"int\""), "secret"}};
    for (const auto& [bytes, password] : cases) {
        replaceFile(path, bytes);
        EXPECT_FALSE(SaveFile(path, password).exists("Quality"));
        EXPECT_EQ(readWholeFile(path + ".damaged"), bytes);
    }
}

TEST_F(LocalStorage, AHomeFolderServesOneGameAtATime) {
    {
        const HomeFolder first(home.file("a/b"));
        EXPECT_THROW(HomeFolder(home.file("a/b")), std::runtime_error);
    }
    EXPECT_NO_THROW(HomeFolder(home.file("a/b")));
    EXPECT_THROW(HomeFolder(home.file("game.lock/inside")), std::runtime_error);
}

TEST_F(LocalStorage, TheDeviceIdIsKept) {
    const std::string id = start().deviceId();
    EXPECT_EQ(start().deviceId(), id);
    EXPECT_NE(Storage().deviceId(), id);
}

TEST_F(LocalStorage, SettingsOverrideDefaultsAndWrongOnesArePassedOver) {
    start();
    EXPECT_TRUE(Json::parse(*readWholeFile(home.file("settings.json")))["keys"].has("attack"));

    // The unusable version keeps its default without spoiling the entries beside it, and naming
    // one key leaves "attack" as it was.
    replaceFile(home.file("settings.json"), R"({"version": "x", "savePassword": "mine", "keys": {"potion": ["P"]}})");
    const Settings settings = start().settings;
    EXPECT_EQ(settings.version, Settings().version);
    EXPECT_EQ(settings.savePassword, "mine");
    EXPECT_EQ(settings.keys.at("potion"), std::vector<std::string>{"P"});
    EXPECT_EQ(settings.keys.at("attack"), Settings().keys.at("attack"));
}

}  // namespace
}  // namespace hw
