#include <gtest/gtest.h>

#include <chrono>

#include "platform/audio/Audio.h"
#include "tests/weapons/MazeCorridor.h"
#include "weapons/SwitchGun.h"

using mazecontent::MonsterKind;

// In the level, a monster's death and a launcher's blast sound on voices of their own: the
// monster is gone at the end of the frame and the blast's effect after 0.6 s, and the
// sounds play on (the blast's for its whole 1.6 s).
TEST(MazeSounds, DeathsAndBlastsRingOnAfterTheirObjects) {
    Corridor level;
    Audio& audio = level.game.runtime().audio();  // silent: headless
    EnemyControl& first = level.place(MonsterKind::Zombie, 3.0f);
    Ref<GameObject> dead(first.gameObject());
    first.TakeDamage(1e4f);
    level.engine.frame(0.02f);
    ASSERT_FALSE(dead);
    EXPECT_EQ(audio.detachedVoices(), 1);

    Prefs::setInt(savekey::kDanbapchuoi, 3);
    level.scene->findObjectOfType<SwitchGun>()->sungbapchuoi();
    EnemyControl& second = level.place(MonsterKind::Zombie, 4.0f);
    Ref<GameObject> blasted(second.gameObject());
    level.engine.runFrames(70, 0.02f);  // past the launcher's first cooldown
    int before = audio.detachedVoices();
    level.shoot();
    ASSERT_FALSE(blasted);
    ASSERT_EQ(audio.detachedVoices(), before + 1);
    auto fired = std::chrono::steady_clock::now();
    level.engine.runFrames(35, 0.02f);  // the effect removes itself after 0.6 s
    EXPECT_EQ(level.scene->find("Explosion(Clone)"), nullptr);
    if (std::chrono::steady_clock::now() - fired < std::chrono::milliseconds(1500)) {
        EXPECT_EQ(audio.detachedVoices(), before + 1);
    }
}
