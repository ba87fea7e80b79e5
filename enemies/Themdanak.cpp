/*
 * Adds the rounds directly to the saved count, then removes the pickup.
 */
#include "enemies/Themdanak.h"

#include "platform/core/GameObject.h"
#include "platform/store/Prefs.h"
#include "vocab/SaveKeys.h"

void Themdanak::addThemdanak() {
    Prefs::addInt(savekey::kDanak, kRounds);
    destroy(gameObject());
}
