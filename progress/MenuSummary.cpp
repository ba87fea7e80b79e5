/*
 * Rebuilds the menu's texts from the saved keys each frame and switches between the new-player and
 * returning-player objects. A kLandau of 0 marks a new game and is tested first, so the other keys
 * count only once a profile exists.
 */
#include "progress/MenuSummary.h"

#include "level/LevelRules.h"
#include "platform/core/GameObject.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Label.h"
#include "vocab/SaveKeys.h"

int MenuSummary::levelPlayStarts() {
    if (Prefs::getInt(savekey::kLandau) == 0) return 1;
    return Prefs::getInt(savekey::kLvcaonhat);
}

std::string MenuSummary::playCaption() {
    bool fresh = Prefs::getInt(savekey::kLandau) == 0;
    if (fresh) return "NEW GAME: LEVEL 1";
    if (Prefs::getInt(savekey::kHeart) <= 0) return "NEEDS A HEART";
    return "LEVEL " + std::to_string(levelPlayStarts());
}

std::string MenuSummary::progressText() {
    if (Prefs::getInt(savekey::kLandau) == 0) return "";
    int reached = Prefs::getInt(savekey::kLvcaonhat);
    // With 48 levels, a saved 48 still reads "Level 48 of 48 reached"; 49 switches to the beaten
    // text.
    if (reached > LevelRules::kLastLevel)
        return "All " + std::to_string(LevelRules::kLastLevel) + " mazes beaten";
    return "Level " + std::to_string(reached) + " of " + std::to_string(LevelRules::kLastLevel) +
           " reached";
}

void MenuSummary::update() {
    bool fresh = Prefs::getInt(savekey::kLandau) == 0;
    if (Label* l = playsLevel.get()) l->setText(playCaption());
    if (Label* l = progressLine.get()) l->setText(progressText());
    // setActive() is called only when the state has to change, not every frame.
    if (GameObject* o = newPlayer.get(); o && o->activeSelf() != fresh) o->setActive(fresh);
    if (GameObject* o = returning.get(); o && o->activeSelf() == fresh) o->setActive(!fresh);
}
