/*
 * Runs a monster from its first frame to its death. start() finds the player and the maze and
 * scales the template's settings to the level; update() then picks idle, chase or strike from the
 * distance to the player, and a strike takes health straight from the shared Maze object. Damage
 * to the monster enters through TakeDamage, which calls Die at 0 or below. The gold paid goes into
 * the saved preferences, not to an object in the scene.
 */
#include "enemies/EnemyControl.h"

#include <glm/gtx/norm.hpp>

#include "level/LevelRules.h"
#include "level/Maze.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/StateReport.h"
#include "platform/core/Time.h"
#include "platform/nav/NavAgent.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UiImage.h"
#include "visuals/Feedback.h"
#include "visuals/HitFlinch.h"
#include "vocab/SaveKeys.h"
#include "vocab/Tags.h"

void EnemyControl::start() {
    pl = Ref<GameObject>(scene().findWithTag(tag::kPlayer));
    m_Animator = Ref<Animator>(gameObject().getComponent<Animator>());
    flinch_ = Ref<HitFlinch>(gameObject().getComponent<HitFlinch>());
    mz = Ref<Maze>(scene().findObjectOfType<Maze>());
    // The level setup has already warned about a saved number outside the levels.
    const int level = LevelRules::saved(savekey::kLevelnow, LevelRules::kQuiet);
    // Each step adds the plus amounts once: health 100 with plusHealth 20 and 3 steps starts at
    // 160. startHealth keeps that figure as the full mark for the health bar.
    const float steps = static_cast<float>(LevelRules::of(level).strengthSteps);
    allhealth = startHealth = health + plusHealth * steps;
    allDamage = damageEnemy + plusDamage * steps;
    // Adds to the agent's own speed, so running start() twice would count the steps twice.
    if (NavAgent* agent = nav.get()) agent->speed += plusSpeed * steps;
}

void EnemyControl::setIdle(int state) {
    if (Animator* a = m_Animator.get()) a->setInteger("idle", state);
}

void EnemyControl::update() {
    GameObject* player = pl.get();
    Maze* maze = mz.get();
    NavAgent* agent = nav.get();
    // A missing player counts as infinitely far, which fails the test against a finite distEnemy;
    // the chase branch can thus use player without testing it.
    float d =
        player ? glm::distance(player->transform().position(), transform().position()) : INFINITY;
    if (maze && maze->PlayingGame && d <= distEnemy) {
        if (agent) agent->setStopped(false);
        if (d > KC) {
            setIdle(1);
        } else {
            setIdle(2);
            attackHero();
        }
        // Renewed each frame, in striking range too, so the path follows a moving player.
        if (agent) agent->setDestination(player->transform().position());
        return;
    }
    setIdle(0);
    if (agent) agent->setStopped(true);
}

void EnemyControl::attackHero() {
    timewaitNextFire -= Time::deltaTime();
    if (timewaitNextFire > 0.0f) return;
    if (AudioSource* s = enemyATsound.get()) s->play();
    if (Maze* maze = mz.get()) maze->health -= allDamage;
    timewaitNextFire = kStrikeCooldown;
}

void EnemyControl::TakeDamage(float amount) {
    allhealth -= amount;
    HitFlinch* flinch = flinch_.get();
    if (const GameObject* player = pl.get(); flinch && player)
        flinch->hit(transform().position() - player->transform().position());
    if (UiImage* bar = healthImage.get())
        bar->fillAmount = startHealth > 0.0f ? allhealth / startHealth : 0.0f;
    if (allhealth <= 0.0f) Die();
}

void EnemyControl::Die() {
    // Two hits in the frame it dies (the rifle and a blast, two pellets) find it still
    // there until the end of the frame: it pays and drops once.
    if (dead_) return;
    dead_ = true;
    // On a voice of its own: the monster's object goes at the end of this frame.
    if (AudioSource* s = enemyDiesound.get()) s->playOneShot(s->clip);
    Prefs::addInt(savekey::kGold, tienthuong);
    installVatpham();
    showDeath();
    // Comes last because the drop and the burst take their place from this object's transform.
    destroy(gameObject());
}

void EnemyControl::showDeath() const {
    feedback::burst(scene(), transform().position() + glm::vec3(0, burstHeight, 0), burstColor,
                    burstSize);
}

void EnemyControl::installVatpham() {
    // Four of the draws can give a pickup, the rest nothing. Draw 8 gives vp4 if the saved
    // kBuysungak is not 0, otherwise vp3, the same as draw 6.
    int r = Random::rangeInt(0, kLootDraws);
    glm::vec3 p = transform().position();
    // The height is fixed at 0.5, whatever height the monster stands at.
    glm::vec3 at(p.x, 0.5f, p.z);
    const glm::quat identity(1, 0, 0, 0);
    const Template* drop = nullptr;
    glm::quat rotation = identity;
    switch (r) {
        case 2:
            drop = vp1.get();
            rotation = transform().rotation();
            break;
        case 4:
            drop = vp2.get();
            break;
        case 6:
            drop = vp3.get();
            break;
        case 8:
            drop = Prefs::getInt(savekey::kBuysungak) != 0 ? vp4.get() : vp3.get();
            break;
        default:
            break;
    }
    if (drop) scene().instantiate(*drop, at, rotation);
}

void EnemyControl::reportState(StateReport& report) const {
    (void)report;  // monsters are counted by tag ("Dummie") in the report
}
