/*
 * Adds the rounds directly to the saved count, then destroys its own object.
 */
#include "enemies/Themdansungluc.h"

#include "platform/core/GameObject.h"
#include "platform/store/Prefs.h"
#include "vocab/SaveKeys.h"

void Themdansungluc::addThemdansungluc() {
    Prefs::addInt(savekey::kDansungluc, kRounds);
    destroy(gameObject());
}
