#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/audio/Audio.h"
#include "tests/weapons/MazeCorridor.h"
#include "weapons/SwitchGun.h"

using mazecontent::MonsterKind;

// In the level, a monster's death and a launcher's blast sound on voices of their own: the
// monster is gone at the end of the frame and the blast's effect after 0.6 s, and the
// sounds play on (the blast's for its whole 1.6 s).
TEST(MazeSounds, DeathsAndBlastsRingOnAfterTheirObjects) {
    using Clock = std::chrono::steady_clock;
    auto within = [](Clock::time_point since, int ms) {
        return Clock::now() - since < std::chrono::milliseconds(ms);
    };
    Corridor level;
    Audio& audio = level.game.runtime().audio();  // silent: headless
    // Frames until every detached voice has played out (the clips run on the wall clock).
    auto playedOut = [&] {
        auto deadline = Clock::now() + std::chrono::seconds(20);
        while (audio.detachedVoices() > 0 && Clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            level.engine.frame(0.02f);
        }
        return audio.detachedVoices() == 0;
    };
    EnemyControl& first = level.place(MonsterKind::Zombie, 3.0f);
    Ref<GameObject> dead(first.gameObject());
    auto killed = Clock::now();
    first.TakeDamage(1e4f);
    level.engine.frame(0.02f);
    ASSERT_FALSE(dead);
    if (within(killed, 1100)) {  // 1.2 s of death
        EXPECT_EQ(audio.detachedVoices(), 1);
    }
    ASSERT_TRUE(playedOut());

    Prefs::setInt(savekey::kDanbapchuoi, 3);
    level.scene->findObjectOfType<SwitchGun>()->sungbapchuoi();
    EnemyControl& second = level.place(MonsterKind::Zombie, 4.0f);
    Ref<GameObject> blasted(second.gameObject());
    level.engine.runFrames(70, 0.02f);  // past the launcher's first cooldown
    auto fired = Clock::now();
    level.fire->Pressed = true;
    level.engine.frame(0.02f);
    level.fire->Pressed = false;
    ASSERT_FALSE(blasted);
    if (within(fired, 1500)) {
        EXPECT_EQ(audio.detachedVoices(), 1);
    }
    level.engine.runFrames(35, 0.02f);  // the effect removes itself after 0.6 s
    EXPECT_EQ(level.scene->find("Explosion(Clone)"), nullptr);
    if (within(fired, 1500)) {
        EXPECT_EQ(audio.detachedVoices(), 1);
    }
    EXPECT_TRUE(playedOut());
}
