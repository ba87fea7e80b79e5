// Broken contracts stop the test build at once with a message that says the fix, where the
// release build's guards would carry on quietly or fail far from the cause.
#include <gtest/gtest.h>

#include <functional>

#include "level/Maze.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "tests/level/BarePieces.h"
#include "tests/support/TestWorld.h"
#include "tests/weapons/GunRange.h"
#include "weapons/ShootingRaycats.h"

// Each case pairs a lambda that breaks one contract with the message it must stop with.
// EXPECT_DEATH runs the lambda in a child process, so the stop does not keep the later cases from
// running.
TEST(ContractDeathTest, BrokenContractsStopWithTheFix) {
#if !defined(MAZE_ASSERTS)
    GTEST_SKIP() << "contract checks are on in the test build only (MAZE_ASSERTS)";
#else
    // The threadsafe style starts the test binary afresh for the child instead of only forking, so
    // threads running here cannot leave it with a lock held.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* what;
        std::function<void()> breakIt;
        const char* message;
    };
    // The messages are matched as regular expressions, hence the escaped parentheses in the
    // maze's.
    const Case cases[] = {
        {"an empty handle dereferenced",
         [] {
             TestWorld w;
             Ref<GameObject> gone(&w.scene().createObject("Gone"));
             w.scene().destroy(*gone);
             w.frames(1);
             (void)gone->name();
         },
         "an empty handle was dereferenced"},
        {"a gun rate of 0",
         [] {
             GunRange r([](GunRange& g) { g.weapon->addComponent<ShootingRaycats>(); });
             r.hold(1);
         },
         "roundsPerSecond must be above 0"},
        {"a maze without its templates",
         [] {
             TestWorld w;
             Maze& maze = w.scene().createObject("Maze").addComponent<Maze>();
             giveBarePieces(maze);
             // Taken away after all the pieces were given, so one missing template is enough to
             // cause the stop.
             maze.Vedich = nullptr;
             maze.configureGrid(2, 2, 2.5f);
             maze.GenerateGrid();
         },
         "the maze needs its Floor, thaythe \\(wall\\) and Vedich \\(exit\\) templates"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DEATH(c.breakIt(), c.message);
    }
#endif
}
