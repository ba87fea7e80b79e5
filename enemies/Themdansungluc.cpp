#include "enemies/Themdansungluc.h"

#include "platform/core/GameObject.h"
#include "platform/store/Prefs.h"
#include "vocab/SaveKeys.h"

void Themdansungluc::addThemdansungluc() {
    Prefs::setInt(savekey::kDansungluc, Prefs::getInt(savekey::kDansungluc) + kRounds);
    destroy(gameObject());
}
