/*
 * Looks the agent up again on each update and sets no destination while agent or target is
 * missing.
 */
#include "enemies/Enemyfind.h"

#include "platform/core/GameObject.h"
#include "platform/nav/NavAgent.h"

void Enemyfind::update() {
    NavAgent* agent = gameObject().getComponent<NavAgent>();
    GameObject* target = player.get();
    if (agent && target) agent->setDestination(target->transform().position());
}
