#pragma once
// A monster: stands idle, chases the player along the navigation mesh once the player is
// within distEnemy while the level is played, strikes within KC on a cooldown, takes
// damage from the guns (flinching away from the player when it has a HitFlinch), and on
// death bursts, pays gold and may drop a pickup.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

class Animator;
class AudioSource;
class HitFlinch;
class Maze;
class NavAgent;
class UiImage;

class EnemyControl : public Component {
public:
    static constexpr float kFirstStrikeDelay = 1.0f;  // seconds in range before the first strike
    static constexpr float kStrikeCooldown = 2.0f;
    static constexpr int kLootDraws = 15;

    // Settings (from the monster's template).
    float health = 0.0f;
    float plusHealth = 0.0f;  // per five levels
    float damageEnemy = 0.0f;
    float plusDamage = 0.0f;  // per five levels
    Ref<UiImage> healthImage;
    int tienthuong = 0;  // gold paid on death
    Ref<NavAgent> nav;
    float plusSpeed = 0.0f;          // agent speed added per five levels
    float distEnemy = 0.0f;          // chase distance
    float KC = 0.0f;                 // strike distance
    TemplateRef vp1, vp2, vp3, vp4;  // loot: time, health, pistol rounds, rifle rounds
    Ref<AudioSource> enemyATsound;
    Ref<AudioSource> enemyDiesound;
    glm::vec3 burstColor{1.0f, 0.6f, 0.3f};  // of the puff it dies in (may exceed 1)
    float burstHeight = 0.8f;                // world units above its feet
    float burstSize = 1.0f;

    // Hurts the monster; at 0 or below it dies.
    void TakeDamage(float amount);
    // The burst it dies in, where it stands (a blast that removes it outright shows it too).
    void showDeath() const;

    void start() override;
    void update() override;
    void reportState(StateReport& report) const override;

    float currentHealth() const { return allhealth; }
    float fullHealth() const { return startHealth; }
    float strikeDamage() const { return allDamage; }
    float strikeTimer() const { return timewaitNextFire; }

private:
    void attackHero();
    void Die();
    void installVatpham();
    void setIdle(int state);

    Ref<Maze> mz;
    float allhealth = 0.0f;
    bool dead_ = false;  // Die ran; the object goes at the end of the frame
    float allDamage = 0.0f;
    Ref<GameObject> pl;
    Ref<Animator> m_Animator;
    Ref<HitFlinch> flinch_;
    float timewaitNextFire = kFirstStrikeDelay;
    float startHealth = 0.0f;
};
