#include "enemies/Themdansungluc.h"

#include "platform/core/GameObject.h"
#include "platform/store/Prefs.h"

void Themdansungluc::addThemdansungluc() {
    Prefs::setInt("dansungluc", Prefs::getInt("dansungluc") + kRounds);
    destroy(gameObject());
}
