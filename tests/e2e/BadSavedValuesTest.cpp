// Saved numbers that no game would write, given to the real binary two ways: in a save file
// prepared with SQLite behind the game's back, and through a script's `set`. Each starts the
// maze level (or the menu and PLAY) and plays, or refuses with a clear message; the run ends
// with status 0 or 2 and no sanitizer report, and every other saved key is kept.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "level/LevelRules.h"
#include "platform/core/Log.h"
#include "platform/store/Store.h"
#include "tests/support/RunBinary.h"
#include "tests/support/ScriptText.h"
#include "vocab/SaveKeys.h"
#include "vocab/Scenes.h"

namespace {
using scripttext::jsonInt;
using scripttext::jsonText;
using Value = std::variant<int, float>;

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kLast = LevelRules::kLastLevel;

// A returning player's profile; each case overrides one key.
const std::map<std::string, Value> kProfile = {
    {savekey::kLandau, 1},        {savekey::kHeart, 3},        {savekey::kGold, 100},
    {savekey::kKimcuong, 100},    {savekey::kDansungluc, 100}, {savekey::kUsemap, 1},
    {savekey::kUsedenpin, 10.0f}, {savekey::kBuysungak, 1},    {savekey::kDanak, 50},
    {savekey::kMauhero, 20.0f},   {savekey::kLevelnow, 3},     {savekey::kLvcaonhat, 3},
};

// How a run starts and what it does once the scene is in.
enum class Start {
    Maze,      // the maze level: play a moment, fire, open the shop
    MazeBuy,   // ... and buy gold with diamonds in the shop
    MenuPlay,  // the main menu's PLAY
    MenuContinue,
};

struct Case {
    const char* name;
    const char* key;
    Value value;
    Start start;
    std::vector<std::string> report = {};   // in the report at the end
    std::vector<const char*> changes = {};  // keys the run's actions write (besides a shot's)
    const char* refusal = nullptr;          // through a script's `set`: the message, exit 2
};

const Case kCases[] = {
    {"LevelBelowTheFirst",
     savekey::kLevelnow,
     -11,
     Start::Maze,
     {jsonInt("LevelNow", 0), jsonInt("Rows", 5)}},
    {"LevelAtTheIntMinimum", savekey::kLevelnow, kMin, Start::Maze, {jsonInt("LevelNow", 0)}},
    {"LevelFar",
     savekey::kLevelnow,
     500,
     Start::Maze,
     {jsonInt("LevelNow", kLast), jsonInt("Rows", 21), jsonInt("Columns", 21)}},
    {"LevelFarther", savekey::kLevelnow, 100000, Start::Maze, {jsonInt("LevelNow", kLast)}},
    {"LevelAtTheIntMaximum", savekey::kLevelnow, kMax, Start::Maze, {jsonInt("LevelNow", kLast)}},
    {"HighestLevelFarThenPlay",
     savekey::kLvcaonhat,
     300,
     Start::MenuPlay,
     {jsonText("scene", scene::kMazeLevel), jsonInt("LevelNow", kLast)},
     {savekey::kLevelnow}},
    {"HighestLevelAtTheIntMaximumThenContinue",
     savekey::kLvcaonhat,
     kMax,
     Start::MenuContinue,
     {jsonText("scene", scene::kSelectLevel), jsonInt("buttons", kLast)}},
    {"PistolUpgradedPastTheLimit", savekey::kLevelsungluc, kMax, Start::Maze, {}},
    {"RifleUpgradedPastTheLimit", savekey::kLevelsungak, kMax, Start::Maze, {}},
    {"LaserUpgradedBelowZero", savekey::kLevelsunglaser, kMin, Start::Maze, {}},
    {"GoldNearTheLimit",
     savekey::kGold,
     kMax - 10,
     Start::MazeBuy,
     {jsonInt(savekey::kGold, kMax)},
     {savekey::kGold, savekey::kKimcuong}},
    {"HeartsBelowZero",
     savekey::kHeart,
     -1,
     Start::MenuPlay,
     {jsonText("scene", scene::kMenuScreen), "\"getheart\": true"}},
    {"LevelSavedAsAFloat",
     savekey::kLevelnow,
     5.0f,
     Start::Maze,
     {jsonInt("LevelNow", 5)},
     {},
     "'levelnow' is saved as an integer: write it with 'set levelnow int VALUE'"},
    {"BatterySavedAsAnInteger",
     savekey::kUsedenpin,
     7,
     Start::Maze,
     {},
     {},
     "'usedenpin' is saved as a float: write it with 'set usedenpin float VALUE'"},
};

std::string actions(Start start) {
    switch (start) {
        case Start::Maze:
        case Start::MazeBuy:
            return std::string("frames 3\ntap clickPlayminiMap\njoystick 0 1\nframes 20\n") +
                   "press fire\nframes 10\nrelease fire\ntap clickShopping\nframes 3\n" +
                   (start == Start::MazeBuy ? "tap buyGold50\nframes 2\n" : "");
        case Start::MenuPlay:
            return "tap choitudau\nloaded\nframes 5\n";
        case Start::MenuContinue:
            return "tap choitiep\nloaded\nframes 5\n";
    }
    return {};
}

std::string setLine(const std::string& key, const Value& v) {
    if (const int* i = std::get_if<int>(&v)) return scripttext::setInt(key, *i);
    return "set " + key + " float " + std::to_string(std::get<float>(v)) + "\n";
}

// A save file written with SQLite alone, as the README documents its format.
void writeSave(const std::string& path, const std::map<std::string, Value>& keys) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    std::string sql =
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL,"
        " kind INTEGER NOT NULL CHECK(kind IN (0,1)), value NOT NULL);"
        "PRAGMA user_version = 1;";
    for (const auto& [key, v] : keys) {
        const int* i = std::get_if<int>(&v);
        sql += "INSERT INTO prefs VALUES('" + key + "', " + (i ? "0, " : "1, ") +
               (i ? std::to_string(*i) : std::to_string(std::get<float>(v))) + ");";
    }
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Every key of the profile but the one under test and those the run's own actions write.
void expectKept(const Store& store, const Case& c) {
    std::vector<std::string> written(c.changes.begin(), c.changes.end());
    if (c.start == Start::Maze || c.start == Start::MazeBuy) {
        written.push_back(savekey::kDansungluc);  // the shot
        written.push_back(savekey::kGold);        // a monster the shot kills pays
    }
    for (const auto& [key, v] : kProfile) {
        if (key == c.key || std::find(written.begin(), written.end(), key) != written.end()) {
            continue;
        }
        if (const int* i = std::get_if<int>(&v)) {
            EXPECT_EQ(store.getInt(key), *i) << key;
        } else {
            EXPECT_EQ(store.getFloat(key), std::get<float>(v)) << key;
        }
    }
}

class BadSavedValue : public ::testing::TestWithParam<Case> {
protected:
    // Runs the case headless; the save at save.db, the report at report.json.
    RunResult run(const std::string& script) {
        std::string path = dir.file("script.txt");
        std::ofstream(path) << script << actions(GetParam().start) << "report "
                            << dir.file("report.json") << "\nquit\n";
        const bool maze = GetParam().start == Start::Maze || GetParam().start == Start::MazeBuy;
        return runMaze({"--headless", "--scene", maze ? scene::kMazeLevel : scene::kMenuScreen,
                        "--seed", "5", "--dt", "0.02", "--frames", "2000", "--script", path,
                        "--save", dir.file("save.db")});
    }
    void expectReport() {
        std::string report = readFile(dir.file("report.json"));
        for (const std::string& part : GetParam().report) {
            EXPECT_NE(report.find(part), std::string::npos) << part << " in " << report;
        }
    }
    TempDir dir;
};
}  // namespace

TEST_P(BadSavedValue, InASaveFilePlaysAndKeepsEveryOtherKey) {
    const Case& c = GetParam();
    std::map<std::string, Value> keys = kProfile;
    keys[c.key] = c.value;
    writeSave(dir.file("save.db"), keys);
    RunResult r = run("");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("runtime error"), std::string::npos) << r.output;
    expectReport();
    LogCapture quiet;
    Store store(dir.file("save.db"));
    expectKept(store, c);
    if (c.refusal) {  // saved with the other kind: carried over, the old file kept aside
        EXPECT_NE(r.output.find("held keys of the wrong kind"), std::string::npos) << r.output;
        if (const float* f = std::get_if<float>(&c.value)) {
            EXPECT_EQ(store.getInt(c.key), static_cast<int>(*f));
        } else {
            EXPECT_EQ(store.getFloat(c.key), static_cast<float>(std::get<int>(c.value)));
        }
    }
}

TEST_P(BadSavedValue, ThroughAScriptPlaysOrRefusesWithTheLine) {
    const Case& c = GetParam();
    std::map<std::string, Value> keys = kProfile;
    writeSave(dir.file("save.db"), keys);
    RunResult r = run(setLine(c.key, c.value));
    EXPECT_EQ(r.output.find("runtime error"), std::string::npos) << r.output;
    if (c.refusal) {
        EXPECT_EQ(r.exitCode, 2) << r.output;
        EXPECT_NE(r.output.find(dir.file("script.txt") + ":1: " + c.refusal), std::string::npos)
            << r.output;
        return;
    }
    EXPECT_EQ(r.exitCode, 0) << r.output;
    expectReport();
    LogCapture quiet;
    Store store(dir.file("save.db"));
    expectKept(store, c);
}

INSTANTIATE_TEST_SUITE_P(Values, BadSavedValue, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });
