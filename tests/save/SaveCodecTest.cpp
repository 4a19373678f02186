/*
 * Tests the save codec at three levels: the document tree it builds, the bytes written from that
 * tree, and the save read back from them. Most tests start from the same full save, and several
 * edit its tree before decoding to see how the codec reacts. Helpers find an entry's object by its
 * key, while other edits reach pairs and members by index and so depend on the order that the
 * first test pins down. The last test runs many random saves through both the binary and the JSON
 * form.
 */
#include "RandomSaveGame.h"

#include "save/SaveCodec.h"
#include "save/SaveJson.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using namespace bulwark;
using namespace engine::nrbf;

// A new generator with the same seed each time, so separate calls return equal saves and a test
// may call it again instead of keeping a copy.
SaveGame FullSave() { return savetest::RandomSaveGame(7).Full(20); }

// Scans the pairs in order and returns a reference into doc, which must outlive it. Lookups are
// dereferenced unchecked, so the document needs a pair array and the entry's value must be an
// object; an absent key throws, which fails the test.
const ObjectValue& Entry(const Document& doc, std::string_view key) {
    const ObjectValue* root = doc.AsObject(doc.Root());
    const ArrayValue* pairs = doc.AsArray(root->Find("KeyValuePairs")->value);
    for (const NodeId element : pairs->elements) {
        const ObjectValue* pair = doc.AsObject(element);
        if (doc.AsString(pair->Find("key")->value)->text == key) {
            return *doc.AsObject(pair->Find("value")->value);
        }
    }
    throw std::runtime_error("no such key");
}

TEST(SaveCodec, WritesTheDictionaryInTheStandardForm) {
    const Document doc = SaveCodec::ToDocument(FullSave());
    const ObjectValue* root = doc.AsObject(doc.Root());
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->typeName.starts_with("System.Collections.Generic.Dictionary`2[[System.String, mscorlib"));
    // Fatal on mismatch, because the lines below index members 0 to 3 directly.
    ASSERT_EQ(root->members.size(), 4u);
    EXPECT_EQ(root->members[0].name, "Version");
    EXPECT_EQ(root->members[1].name, "Comparer");
    EXPECT_EQ(root->members[2].name, "HashSize");
    EXPECT_EQ(root->members[3].name, "KeyValuePairs");
    const ArrayValue* pairs = doc.AsArray(root->members[3].value);
    // Later tests address pairs by these positions: 0 is AchievementState, 1 is DailyTaskState and
    // 4 is EconomyState.
    const std::vector<std::string> expectedKeys = {"AchievementState", "DailyTaskState", "InventoryState",
                                                   "MissionState",     "EconomyState",   "StatisticsState"};
    ASSERT_EQ(pairs->elements.size(), expectedKeys.size());
    for (std::size_t i = 0; i < expectedKeys.size(); ++i) {
        const ObjectValue* pair = doc.AsObject(pairs->elements[i]);
        EXPECT_EQ(doc.AsString(pair->Find("key")->value)->text, expectedKeys[i]);
    }
    const ObjectValue& mission = Entry(doc, "MissionState");
    EXPECT_EQ(mission.typeName, "MissionManager+MissionSaveData");
    EXPECT_EQ(mission.libraryName, SaveCodec::LIBRARY_NAME);
    EXPECT_EQ(mission.members[5].type, TypeInfo::Class("TurretData+TurretSaveData[]", std::string(SaveCodec::LIBRARY_NAME)));
    EXPECT_EQ(Entry(doc, "StatisticsState").typeName, "StatisticsManager+StatisticsSaveData");

    // The twenty weapons share one metadata record: one full class record, nineteen class-with-id.
    const std::vector<std::uint8_t> bytes = SaveCodec::Encode(FullSave());
    // Built from a range, so zero bytes within the data do not end the string and the search
    // covers the whole file.
    const std::string text(bytes.begin(), bytes.end());
    std::size_t names = 0;
    for (std::size_t at = text.find("Weapon+WeaponSaveData"); at != std::string::npos;
         at = text.find("Weapon+WeaponSaveData", at + 1)) {
        ++names;
    }
    EXPECT_EQ(names, 3u) << "the member type of the array, the array's element type and the first record";
}

TEST(SaveCodec, RoundTripsAFullSave) {
    const SaveGame game = FullSave();
    const SaveDecodeResult decoded = SaveCodec::Decode(SaveCodec::Encode(game));
    ASSERT_TRUE(decoded.Ok()) << decoded.error;
    EXPECT_EQ(*decoded.game, game);
}

TEST(SaveCodec, EmptyTurretListsAreNullArraysAndReadBackEmpty) {
    SaveGame game = FullSave();
    game.missionState->purchasedTurrets.clear();
    game.missionState->placedTurrets.clear();
    const Document doc = SaveCodec::ToDocument(game);
    const ObjectValue& mission = Entry(doc, "MissionState");
    EXPECT_TRUE(doc.IsNull(mission.Find("purchasedTurrets")->value));
    EXPECT_TRUE(doc.IsNull(mission.Find("placedTurrets")->value));
    // Other empty lists stay arrays.
    game.missionState->clearedBonusStages.clear();
    EXPECT_FALSE(doc.IsNull(Entry(SaveCodec::ToDocument(game), "MissionState").Find("clearedBonusStages")->value));

    // Writes the very tree checked above, so the nulls go through the bytes before they come back
    // as empty lists.
    const SaveDecodeResult decoded = SaveCodec::Decode(Writer::Write(doc));
    ASSERT_TRUE(decoded.Ok()) << decoded.error;
    EXPECT_TRUE(decoded.game->missionState->purchasedTurrets.empty());
    EXPECT_TRUE(decoded.game->missionState->placedTurrets.empty());
}

TEST(SaveCodec, MissingKeysStayAbsent) {
    SaveGame onlyMoney;
    onlyMoney.economyState = -5;
    // Covers a save with one entry and one with none; equality also checks that no absent entry
    // comes back as a default value.
    for (const SaveGame& game : {onlyMoney, SaveGame{}}) {
        const SaveDecodeResult decoded = SaveCodec::Decode(SaveCodec::Encode(game));
        ASSERT_TRUE(decoded.Ok()) << decoded.error;
        EXPECT_EQ(*decoded.game, game);
    }
    // The standard empty dictionary has no pair array at all.
    const Document empty = SaveCodec::ToDocument(SaveGame{});
    EXPECT_EQ(empty.AsObject(empty.Root())->Find("KeyValuePairs"), nullptr);
}

TEST(SaveCodec, ASaveWrittenOverALongerOldFileReadsBack) {
    std::vector<std::uint8_t> file = SaveCodec::Encode(FullSave());
    SaveGame small;
    small.economyState = 42;
    const std::vector<std::uint8_t> newer = SaveCodec::Encode(small);
    // Guards the copy below, which would run past the end of file if the new save were the longer
    // one.
    ASSERT_LT(newer.size(), file.size());
    // The tail of the old save stays behind the new one, so decoding must stop where the new
    // message ends instead of treating the leftover bytes as an error.
    std::copy(newer.begin(), newer.end(), file.begin()); // written in place without truncating
    const SaveDecodeResult decoded = SaveCodec::Decode(file);
    ASSERT_TRUE(decoded.Ok()) << decoded.error;
    EXPECT_EQ(*decoded.game, small);
}

TEST(SaveCodec, IgnoresKeysItDoesNotKnow) {
    Document doc = SaveCodec::ToDocument(FullSave());
    const auto& root = *doc.AsObject(doc.Root());
    const auto& pairs = *doc.AsArray(root.Find("KeyValuePairs")->value);
    const NodeId renamed = doc.AddString("SomethingNewer");
    // Member 0 of a pair is its key. Pair 0 held AchievementState, so its record now sits under an
    // unknown name and the entry must read as absent while the others survive.
    std::get<ObjectValue>(doc.Get(pairs.elements[0])).members[0].value = renamed;
    const SaveDecodeResult decoded = SaveCodec::FromDocument(doc);
    ASSERT_TRUE(decoded.Ok()) << decoded.error;
    EXPECT_FALSE(decoded.game->achievementState.has_value());
    EXPECT_TRUE(decoded.game->missionState.has_value());
}

// The cast is allowed because the document itself is not const; only Entry's signature adds the
// const.
ObjectValue& MutableEntry(Document& doc, std::string_view key) { return const_cast<ObjectValue&>(Entry(doc, key)); }

TEST(SaveCodec, RefusesTreesThatAreNotItsRecords) {
    // Each case makes one change to a sound tree, and mentions is text the error must contain, so
    // a refusal for some unrelated reason does not pass.
    struct Case {
        const char* name;
        std::function<void(Document&)> change;
        const char* mentions;
    };
    const std::vector<Case> cases = {
        {"record under another type name", [](Document& d) { MutableEntry(d, "MissionState").typeName = "Evil+Payload"; },
         "MissionState"},
        {"missing member", [](Document& d) { MutableEntry(d, "MissionState").members[2].name = "renamed"; }, "waveIndex"},
        {"member of another type",
         [](Document& d) {
             // The node is added before the reference to the member is taken. Type and value then
             // change together, so the member agrees with itself and only the codec's expectation
             // of an Int32 is broken.
             const NodeId value = d.AddPrimitive(std::int64_t{100});
             Member& m = MutableEntry(d, "MissionState").members[0];
             m.type = TypeInfo::Primitive(PrimitiveType::Int64);
             m.value = value;
         },
         "baseHealth"},
        {"array of another type",
         [](Document& d) {
             // A well-formed array of one boolean stands where integers belong, with the declared
             // member type changed to match.
             const NodeId value = d.AddArray(ArrayValue{TypeInfo::Primitive(PrimitiveType::Boolean), {}, {true}});
             Member& m = MutableEntry(d, "MissionState").members[6];
             m.type = TypeInfo::PrimitiveArray(PrimitiveType::Boolean);
             m.value = value;
         },
         "clearedBonusStages"},
        {"month out of range",
         [](Document& d) { MutableEntry(d, "DailyTaskState").members[3].value = d.AddPrimitive(std::int32_t{13}); },
         "lastFetchMonth"},
        {"wave timer not finite",
         [](Document& d) { MutableEntry(d, "MissionState").members[1].value = d.AddPrimitive(std::nanf("")); },
         "waveTimer"},
        {"null weapon in the list",
         [](Document& d) {
             const ObjectValue& inventory = Entry(d, "InventoryState");
             // Index 3 exists because the full save has twenty weapons, and the same index must
             // show up in the error.
             std::get<ArrayValue>(d.Get(inventory.members[1].value)).elements[3] = NULL_NODE;
         },
         "weaponSaveDatas[3]"},
        {"money of another type",
         [](Document& d) {
             const ObjectValue* root = d.AsObject(d.Root());
             const ArrayValue* pairs = d.AsArray(root->Find("KeyValuePairs")->value);
             std::get<ObjectValue>(d.Get(pairs->elements[4])).members[1].value = d.AddString("lots");
         },
         "EconomyState"},
        {"duplicate key",
         [](Document& d) {
             // Pair 1 takes the key of pair 0 but keeps its daily task record. The expected text
             // is about the repeated key, not about the record having the wrong type.
             const ObjectValue* root = d.AsObject(d.Root());
             const ArrayValue* pairs = d.AsArray(root->Find("KeyValuePairs")->value);
             std::get<ObjectValue>(d.Get(pairs->elements[1])).members[0].value = d.AddString("AchievementState");
         },
         "twice"},
        {"root not a dictionary",
         [](Document& d) { std::get<ObjectValue>(d.Get(d.Root())).typeName = "System.Collections.Hashtable"; }, "dictionary"},
    };
    for (const Case& c : cases) {
        // A fresh tree for every case, so changes do not pile up.
        Document doc = SaveCodec::ToDocument(FullSave());
        c.change(doc);
        // Through the bytes, so the writer and the reader see the change too.
        const SaveDecodeResult decoded = SaveCodec::Decode(Writer::Write(doc));
        // Non-fatal checks, so one failing case does not hide the ones after it.
        EXPECT_FALSE(decoded.Ok()) << c.name;
        EXPECT_NE(decoded.error.find(c.mentions), std::string::npos) << c.name << ": " << decoded.error;
    }
}

TEST(SaveCodec, ReportsFormatErrorsWithTheirOffset) {
    std::vector<std::uint8_t> bytes = SaveCodec::Encode(FullSave());
    // Half of the bytes cuts the message off well before its end, and the error must name the byte
    // where the data ran out.
    bytes.resize(bytes.size() / 2);
    const SaveDecodeResult decoded = SaveCodec::Decode(bytes);
    ASSERT_FALSE(decoded.Ok());
    EXPECT_NE(decoded.error.find("Truncated at byte"), std::string::npos) << decoded.error;
}

TEST(SaveRoundTrip, ManyRandomSavesReadBackEqual) {
    // One generator serves all 500 rounds, so reproducing state i means drawing the i states
    // before it as well.
    savetest::RandomSaveGame random(20240301);
    for (int i = 0; i < 500; ++i) {
        const SaveGame game = random.Next();
        const std::vector<std::uint8_t> bytes = SaveCodec::Encode(game);
        const SaveDecodeResult decoded = SaveCodec::Decode(bytes);
        ASSERT_TRUE(decoded.Ok()) << "state " << i << ": " << decoded.error;
        ASSERT_EQ(*decoded.game, game) << "state " << i;
        // Encoding the decoded save must give identical bytes. This catches what float equality
        // misses, such as -0.0 read back as 0.0.
        ASSERT_EQ(SaveCodec::Encode(*decoded.game), bytes) << "state " << i;
        // The JSON form has to carry the same extremes, including full-range integers, arbitrary
        // finite floats and absent entries.
        ASSERT_EQ(SaveJson::FromJson(SaveJson::ToJson(game)), game) << "state " << i;
    }
}

} // namespace
