#pragma once
// The five monster templates and the four loot templates they drop.
#include "platform/core/Template.h"

namespace mazecontent {
enum class MonsterKind { Zombie, Slime, Ghost, Bat, Boss };

// A monster's tuning: base values, what five levels add, and how it moves.
struct MonsterTuning {
    const char* name;
    float health, plusHealth;
    float damage, plusDamage;
    int gold;
    float chaseDistance;   // distEnemy
    float strikeDistance;  // KC
    float speed;           // agent speed, units per second (the player walks at 2.0 to 4.2)
    float plusSpeed;       // agent speed added per five levels
};

const MonsterTuning& tuning(MonsterKind kind);
TemplateRef monster(MonsterKind kind);

TemplateRef timeLoot();    // vp1: +5 s
TemplateRef healthLoot();  // vp2: +50 health
TemplateRef pistolLoot();  // vp3: +30 pistol rounds
TemplateRef rifleLoot();   // vp4: +20 rifle rounds
}  // namespace mazecontent
