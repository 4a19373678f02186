/*
 * Loads typed assets from JSON files, from test data on disk and from folders written on the fly,
 * and checks values, caching and error texts. Each asset type supplies a static FromJson that
 * pulls its fields from a JsonReader, and the loader pairs the resulting value with the asset's
 * name. Asset root, strict mode, cache and log settings are static, so the fixture sets them up
 * before each test and restores them afterwards. The last test uses the reader alone on parsed
 * documents, without the fixture.
 */
#include "engine/resources/Resources.h"

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace engine {
namespace {

enum class WeaponClass { PISTOL, RIFLE, SHOTGUN };

} // namespace

// A specialisation has to stand in a namespace that encloses the primary template's, so the
// unnamed namespace is closed around it and opened again below.
template <>
struct EnumNames<WeaponClass> {
    // The order here is also the order in which an unknown-name error lists the accepted names.
    static constexpr EnumEntry<WeaponClass> Entries[] = {
        {"PISTOL", WeaponClass::PISTOL}, {"RIFLE", WeaponClass::RIFLE}, {"SHOTGUN", WeaponClass::SHOTGUN}};
};

namespace {

struct Level {
    float Damage = 0;
    int Price = 0;
    static Level FromJson(JsonReader& reader) {
        // Braced initialisers are evaluated left to right, so damage is read first and its error
        // is the one reported if both fields are bad.
        return {reader.Required<float>("damage"), reader.Required<int>("price")};
    }
};

struct TestWeapon {
    std::string Name;
    int Id = -1;
    WeaponClass Class = WeaponClass::PISTOL;
    bool Automatic = false;
    float Range = 0;
    glm::vec3 Offset{0.0f};
    std::vector<std::string> Tags;
    std::string Title;
    int Price = 0;
    std::vector<Level> Levels;

    // The field names are given only by these calls, so the unknown-field check depends on them. A
    // required field that is absent or of the wrong type ends the load with an error, while an
    // optional one falls back to the value passed here.
    static TestWeapon FromJson(JsonReader& reader) {
        TestWeapon weapon;
        // Taken from the asset, not from a field in the JSON.
        weapon.Name = reader.AssetName();
        weapon.Id = reader.Required<int>("id");
        weapon.Class = reader.Required<WeaponClass>("weaponClass");
        weapon.Automatic = reader.Optional("automatic", false);
        // The fallback of 50 differs from the member's own initial 0, so a test can tell that the
        // reader applied it.
        weapon.Range = reader.Optional("range", 50.0f);
        weapon.Offset = reader.Optional("offset", glm::vec3(0.0f));
        weapon.Tags = reader.Optional<std::vector<std::string>>("tags", {});
        // Reads from the nested reader are checked like top-level ones, with their own required
        // fields.
        const JsonReader display = reader.Object("display");
        weapon.Title = display.Required<std::string>("title");
        weapon.Price = display.Required<int>("price");
        weapon.Levels = reader.Required<std::vector<Level>>("levels");
        return weapon;
    }
};

// Filled by the log sink below, a free function that has no other place to leave its results.
// SetUp empties it before each test.
std::vector<std::string> g_Warnings;

void CollectWarnings(LogLevel level, std::string_view text) {
    if (level == LogLevel::Warning) {
        // Stores a copy as a string, because the view need not outlive the call.
        g_Warnings.emplace_back(text);
    }
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Paths::SetAssetRoot(BULWARK_TEST_DATA_DIR);
        Resources::SetStrict(true);
        g_Warnings.clear();
    }
    void TearDown() override {
        // Two tests load the same type from a folder called Things under different roots, so what
        // one has cached must not reach the other.
        Resources::ClearCache();
        Resources::SetStrict(false);
        Paths::Reset();
        Log::SetSink(nullptr);
        Log::SetMinimumLevel(LogLevel::Info);
    }
};

TEST_F(ResourcesTest, LoadsEveryJsonFileInNameOrderWithTypedFields) {
    const auto& weapons = Resources::LoadAll<TestWeapon>("Weapons/");
    // Only files ending in .json count, so the text file in the same folder is passed over.
    ASSERT_EQ(weapons.size(), 2u) << "README.txt is not an asset";
    EXPECT_EQ(weapons[0].Name, "Pistol");
    EXPECT_EQ(weapons[1].Name, "Rifle");

    const TestWeapon& pistol = weapons[0].Value;
    EXPECT_EQ(pistol.Name, "Pistol");
    EXPECT_EQ(pistol.Id, 1);
    EXPECT_FALSE(pistol.Automatic);
    EXPECT_FLOAT_EQ(pistol.Range, 50.0f) << "optional field takes its default";
    EXPECT_TRUE(pistol.Levels.empty());

    const TestWeapon& rifle = weapons[1].Value;
    EXPECT_EQ(rifle.Class, WeaponClass::RIFLE);
    EXPECT_TRUE(rifle.Automatic);
    EXPECT_FLOAT_EQ(rifle.Range, 120.5f);
    EXPECT_EQ(rifle.Offset, glm::vec3(0.1f, -0.2f, 0.5f));
    EXPECT_EQ(rifle.Tags, (std::vector<std::string>{"long", "loud"}));
    EXPECT_EQ(rifle.Title, "weapon.rifle");
    EXPECT_EQ(rifle.Price, 1500);
    ASSERT_EQ(rifle.Levels.size(), 2u);
    EXPECT_FLOAT_EQ(rifle.Levels[1].Damage, 12.5f);
    EXPECT_EQ(rifle.Levels[1].Price, 300);
}

TEST_F(ResourcesTest, BadContentNamesFileFieldAndReason) {
    struct Case {
        const char* Folder;
        // Each fragment must occur somewhere in the message; their order and the text between them
        // are not checked.
        std::vector<std::string> Expected;
    };
    // The out-of-range case uses 3000000000, above the 2147483647 that a 32-bit int can hold. The
    // last three cases fail on the folder path itself, before any file is read.
    const Case cases[] = {
        {"Bad/MissingField", {"MissingField/Shotgun.json", "id", "missing required field"}},
        {"Bad/WrongType", {"WrongType/Shotgun.json: id: expected an integer, got string \"three\""}},
        {"Bad/UnknownEnum", {"weaponClass", "unknown name \"BAZOOKA\"", "PISTOL, RIFLE, SHOTGUN"}},
        {"Bad/UnknownField", {"UnknownField/Shotgun.json", "unknown field dammage"}},
        {"Bad/NestedUnknownField", {"unknown field levels[1].colour"}},
        {"Bad/NestedWrongType", {"levels[1].damage: expected a number, got string \"lots\""}},
        {"Bad/BadJson", {"BadJson/Shotgun.json: bad JSON", "at line "}},
        {"Bad/OutOfRange", {"id: integer 3000000000 is out of range"}},
        {"Bad/NotAnObject", {"Shotgun.json: expected an object, got an array of 3"}},
        {"Bad/ShortVector", {"offset: expected an array of 3 numbers, got an array of 2"}},
        {"NoSuchFolder", {"resource folder", "Resources/NoSuchFolder' does not exist"}},
        {"../Resources/Weapons", {"\"..\" is not allowed"}},
        {"/etc", {"expected a path relative to"}},
    };
    for (const Case& c : cases) {
        try {
            (void)Resources::LoadAll<TestWeapon>(c.Folder);
            // Reached only if nothing was thrown. It records the failure without leaving the loop,
            // so the remaining folders are still tried.
            ADD_FAILURE() << c.Folder << " loaded without an error";
        } catch (const ResourceError& error) {
            const std::string message = error.what();
            for (const std::string& part : c.Expected) {
                EXPECT_NE(message.find(part), std::string::npos) << c.Folder << ": \"" << part << "\" not in: " << message;
            }
        }
    }
}

TEST_F(ResourcesTest, UnknownFieldsAreOnlyWarningsWhenNotStrict) {
    Resources::SetStrict(false);
    // The minimum level is above Warning, yet one collected warning is expected below: the sink
    // receives messages that the level would hold back.
    Log::SetMinimumLevel(LogLevel::Error);
    Log::SetSink(CollectWarnings);
    const auto& loaded = Resources::LoadAll<TestWeapon>("Bad/UnknownField");
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].Value.Id, 3);
    ASSERT_EQ(g_Warnings.size(), 1u);
    EXPECT_NE(g_Warnings[0].find("UnknownField/Shotgun.json: dammage: unknown field"), std::string::npos)
        << g_Warnings[0];
    // Other faults stay errors.
    EXPECT_THROW((void)Resources::LoadAll<TestWeapon>("Bad/WrongType"), ResourceError);
}

TEST_F(ResourcesTest, FoldersAreReadOnceAndCachedPerType) {
    const test::TempFolder temp;
    std::filesystem::create_directories(temp / "Resources/Things");
    // The temporary stream is destroyed at the end of the statement, which closes the file before
    // anything loads it.
    std::ofstream(temp / "Resources/Things/A.json") << R"({"damage": 1, "price": 2})";
    Paths::SetAssetRoot(temp.Path());

    const auto& first = Resources::LoadAll<Level>("Things");
    // Changes one file and adds another after the first load. The second load must notice neither,
    // and its trailing slash must lead to the same cache entry.
    std::ofstream(temp / "Resources/Things/A.json") << R"({"damage": 9, "price": 9})";
    std::ofstream(temp / "Resources/Things/B.json") << R"({"damage": 3, "price": 4})";
    const auto& second = Resources::LoadAll<Level>("Things/");
    EXPECT_EQ(&first, &second) << "the same objects, whatever the folder spelling";
    ASSERT_EQ(second.size(), 1u);
    EXPECT_FLOAT_EQ(second[0].Value.Damage, 1.0f) << "not read again";

    // B was added after the folder was cached, yet loading it by name works, so a single load does
    // not rely on the cached folder.
    const auto& single = Resources::Load<Level>("Things/B");
    EXPECT_EQ(single.Name, "B");
    EXPECT_EQ(single.Value.Price, 4);
    // Comparing addresses shows that the name with and without its extension leads to one cached
    // object.
    EXPECT_EQ(&single, &Resources::Load<Level>("Things/B.json"));

    Resources::ClearCache();
    // With the cache dropped, the folder is read again and now yields both A and B.
    EXPECT_EQ(Resources::LoadAll<Level>("Things").size(), 2u);
}

TEST_F(ResourcesTest, AFailedLoadIsNotCached) {
    const test::TempFolder temp;
    std::filesystem::create_directories(temp / "Resources/Things");
    std::ofstream(temp / "Resources/Things/A.json") << R"({"damage": "x", "price": 2})";
    Paths::SetAssetRoot(temp.Path());
    EXPECT_THROW((void)Resources::LoadAll<Level>("Things"), ResourceError);
    // Opening the stream truncates the file, so the valid text replaces the bad one. Had the
    // failure been cached, the load below would not see it.
    std::ofstream(temp / "Resources/Things/A.json") << R"({"damage": 5, "price": 2})";
    EXPECT_EQ(Resources::LoadAll<Level>("Things").size(), 1u);
}

TEST_F(ResourcesTest, AnyFolderListsItsJsonFilesInNameOrderAndAMissingOneIsNamed) {
    const test::TempFolder temp;
    // Written out of name order, with a text file among them, so the expected list needs both
    // sorting and filtering.
    for (const char* name : {"b.json", "a.json", "notes.txt"}) {
        std::ofstream(temp / name) << "{}";
    }
    // A directory whose name ends in .json must not be listed as a file.
    std::filesystem::create_directories(temp / "sub.json");
    const std::vector<std::filesystem::path> expected{temp / "a.json", temp / "b.json"};
    EXPECT_EQ(Resources::ListJsonFiles(temp.Path()), expected);
    try {
        (void)Resources::ListJsonFiles(temp / "missing");
        ADD_FAILURE() << "a missing folder is an error";
    } catch (const ResourceError& error) {
        EXPECT_NE(std::string(error.what()).find((temp / "missing").string()), std::string::npos) << error.what();
    }
}

TEST_F(ResourcesTest, EmptyFolderGivesNoAssets) {
    // A folder that exists but holds no assets gives an empty list, whereas a folder that does not
    // exist is an error.
    EXPECT_TRUE(Resources::LoadAll<Level>("Empty").empty());
}

TEST(JsonReader, ReadsOtherValueShapes) {
    // The count of 4000000000 fits an unsigned 32-bit integer but not a signed one, so reading it
    // through int would fail.
    const auto document = nlohmann::json::parse(R"({
        "count": 4000000000, "ratio": 0.5, "scores": {"a": 1, "b": 2}, "maybe": null,
        "colour": [1, 0.5, 0.25, 1], "small": -3
    })");
    struct Shapes {
        uint32_t Count;
        double Ratio;
        std::map<std::string, int> Scores;
        std::optional<int> Maybe;
        glm::vec4 Colour;
        int8_t Small;
        std::optional<int> Absent;
        static Shapes FromJson(JsonReader& reader) {
            // The values must follow the member order, as they initialise an aggregate. Required
            // with an optional type accepts null, here for maybe, while Find gives an empty result
            // when the key is absent.
            return {reader.Required<uint32_t>("count"),     reader.Required<double>("ratio"),
                    reader.Required<std::map<std::string, int>>("scores"),
                    reader.Required<std::optional<int>>("maybe"), reader.Required<glm::vec4>("colour"),
                    reader.Required<int8_t>("small"),        reader.Find<int>("absent")};
        }
    };
    const Shapes shapes = JsonReader::ReadDocument<Shapes>(document, "shapes.json", "shapes", true);
    EXPECT_EQ(shapes.Count, 4000000000u);
    EXPECT_DOUBLE_EQ(shapes.Ratio, 0.5);
    EXPECT_EQ(shapes.Scores.at("b"), 2);
    EXPECT_FALSE(shapes.Maybe.has_value());
    EXPECT_EQ(shapes.Colour, glm::vec4(1.0f, 0.5f, 0.25f, 1.0f));
    EXPECT_EQ(shapes.Small, -3);
    EXPECT_FALSE(shapes.Absent.has_value());

    struct Checked {
        static Checked FromJson(JsonReader& reader) {
            // The document holds −3, so Fail is called and must throw; its message joins file,
            // field and reason.
            if (reader.Required<int>("small") < 0) {
                reader.Fail("small", "must not be negative");
            }
            return {};
        }
    };
    try {
        (void)JsonReader::ReadDocument<Checked>(document, "checked.json", "checked", false);
        ADD_FAILURE() << "no error";
    } catch (const ResourceError& error) {
        EXPECT_STREQ(error.what(), "checked.json: small: must not be negative");
    }

    const auto negative = nlohmann::json::parse(R"({"count": -1})");
    struct Unsigned {
        static Unsigned FromJson(JsonReader& reader) {
            (void)reader.Required<uint32_t>("count");
            return {};
        }
    };
    // A negative value must be refused, not wrapped round to 4294967295.
    EXPECT_THROW((void)JsonReader::ReadDocument<Unsigned>(negative, "u.json", "u", true), ResourceError);
}

} // namespace
} // namespace engine
