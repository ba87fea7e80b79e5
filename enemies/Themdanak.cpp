#include "enemies/Themdanak.h"

#include "platform/core/GameObject.h"
#include "platform/store/Prefs.h"

void Themdanak::addThemdanak() {
    Prefs::setInt("danak", Prefs::getInt("danak") + kRounds);
    destroy(gameObject());
}
