#pragma once
// The first-person weapon inventory: the carried weapons by template asset path, the first
// created 0.5 s after the inventory at its position, switches by key E or the NEXT touch
// button (next), the scroll wheel (next and back) and keys 1 to 9 (that slot) with a cooldown
// of 1.2 s (not while Left Shift is held), none on keys that walk, and an icon
// strip ("Weap_Icons/" + name + "_img") drawn in percent of the screen, the held weapon's
// icon larger. A switch plays a sound, waits for the hands to put the weapon away (0.8 s for
// a name with "Gun", 0.25 + 0.6 s for one with "Sword"), then replaces it; a weapon named with
// neither stays.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "fps/FpsTouchControls.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Image.h"
#include "platform/core/Ref.h"
#include "platform/render/Draw2D.h"

enum class MenuStyle { horizontal = 0, vertical = 1 };

class CPGuniventory : public Component {
public:
    static constexpr float kSwitchCooldown = 1.2f;  // seconds
    static constexpr int kCloneSuffixLength = 7;    // "(Clone)"

    Ref<GameObject> currentGun;
    std::vector<std::string> gunsIHave;  // template asset paths, also the icons' base names
    std::vector<std::shared_ptr<const Image>> icons;  // filled at the end of the first frame
    float switchWeaponCooldown = 0.0f;                // seconds since the last switch
    MenuStyle menuStyle = MenuStyle::horizontal;
    int spacing = 10;               // slot step, percent of the safe area's width (or height)
    glm::vec2 beginPosition{0.0f};  // first slot's top-left, percent of the safe area
    glm::vec2 size{0.0f};           // the held weapon's icon, percent of the safe area
    Ref<AudioSource> weaponChanging;

    void awake() override;
    void start() override;
    void update() override;
    void onGUI() override;
    void reportState(StateReport& report) const override;

    Routine Spawn(int _redniBroj);
    Routine SpawnWeaponUponStart();
    Routine UpdateIconsFromResources();
    void AssignHandsAnimator(GameObject& _currentGun);
    // The rectangle of icon i in pixels, for a screen of whole pixels.
    ScreenRect iconRect(int i, glm::vec2 screen) const;
    void DrawCorrespondingImage(int _number);
    void DeadMethod();

    int counter() const { return currentGunCounter; }
    bool selected(int i) const;

private:
    void createWeapon(int i);
    void select(int index);

    Ref<Animator> currentHAndsAnimator;
    Ref<FpsTouchControls> touch;  // may be absent (keys and mouse only)
    int currentGunCounter = 0;
};
