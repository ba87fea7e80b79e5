#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/store/Store.h"
#include "tests/support/RunBinary.h"
#include "tests/support/ScriptText.h"
#include "vocab/SaveKeys.h"
#include "vocab/Scenes.h"
#include "vocab/Tags.h"

namespace {
// The first integer field of that name in the report, -1 when there is none.
int field(const std::string& json, const std::string& name) {
    std::string key = "\"" + name + "\": ";
    size_t at = json.find(key);
    return at == std::string::npos ? -1 : std::atoi(json.c_str() + at + key.size());
}

// The autopilot plays level 1 after the script's settings; the state report it ends with.
std::string fightLevelOne(TempDir& dir, const std::string& settings, const std::string& save) {
    std::string script = dir.file("keys.txt"), report = dir.file("r.json");
    std::ofstream(script) << settings;
    RunResult r = runMaze({"--headless", "--scene", scene::kMazeLevel, "--level", "1",
                           "--autopilot", "--seed", "1", "--frames", "8000", "--dt", "0.02",
                           "--script", script, "--save", save, "--report", report, "--quiet"});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::stringstream s;
    s << std::ifstream(report).rdbuf();
    return s.str();
}
}  // namespace

// With rounds in the pistol the autopilot shoots its way through level 1: monsters are gone
// (only kills remove them), rounds are spent, and it still reaches the exit.
TEST(AutopilotFight, ShootsMonstersOnTheWayAndWins) {
    TempDir dir;
    std::string save = dir.file("save.db");
    std::string json = fightLevelOne(dir,
                                     scripttext::setInt(savekey::kHeart, 3) +
                                         scripttext::setInt(savekey::kGold, 100) +
                                         scripttext::setInt(savekey::kDansungluc, 100),
                                     save);
    EXPECT_NE(json.find("\"PanelWin\": true"), std::string::npos) << json;
    EXPECT_LT(field(json, tag::kDummie), field(json, "soluongenemy")) << json;
    Store store(save);
    // A win adds 20 to 100 pistol rounds in steps of 20: anything else was shot.
    EXPECT_NE(store.getInt(savekey::kDansungluc) % 20, 0);
}

// Owning the launcher or the laser, it takes them up, spends their ammunition on the monsters
// and still wins level 1.
TEST(AutopilotFight, UsesTheLauncherAndTheLaser) {
    struct Case {
        const char* owned;
        const char* ammo;
        bool isFloat;
    };
    const Case cases[] = {{savekey::kBuysungrocket, savekey::kDanbapchuoi, false},
                          {savekey::kBuysunglaser, savekey::kDanlaser, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owned);
        TempDir dir;
        std::string save = dir.file("save.db");
        std::string json = fightLevelOne(
            dir,
            scripttext::setInt(savekey::kHeart, 3) + scripttext::setInt(c.owned, 1) +
                (c.isFloat ? scripttext::setFloat(c.ammo, 30.0f) : scripttext::setInt(c.ammo, 30)),
            save);
        EXPECT_NE(json.find("\"PanelWin\": true"), std::string::npos) << json;
        EXPECT_LT(field(json, tag::kDummie), field(json, "soluongenemy")) << json;
        Store store(save);
        EXPECT_LT(c.isFloat ? store.getFloat(c.ammo) : static_cast<float>(store.getInt(c.ammo)),
                  30.0f);
    }
}
