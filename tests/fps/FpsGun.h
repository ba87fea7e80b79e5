/*
 * Arms an FpsRig with a weapon. Call addFpsGun from the rig's extra callback, once the body and
 * movement script it attaches to exist; it builds the weapon, wires the script's references, sets
 * the numbers and returns the script, which belongs to the scene's weapon object. Switching an
 * option off leaves that part out, so a test can watch the gun go on without it.
 */
#pragma once
// A first-person gun on the test rig: hands animator (the game's controller), shot, reload
// and hit-marker sounds, five flashes, a bullet marker and the ammunition label.
#include <functional>
#include <string>
#include <vector>

#include "content/fps/FpsHands.h"
#include "fps/CPGunScript.h"
#include "platform/anim/Animator.h"
#include "platform/ui/WorldLabel.h"
#include "tests/fps/FpsRig.h"

struct FpsGunOptions {
    bool hands = true;
    bool sounds = true;
    bool bullet = true;
    bool label = true;
    float reloadSeconds = 1.0f;
};

inline CPGunScript& addFpsGun(FpsRig& rig, const FpsGunOptions& o = {},
                              const std::function<void(CPGunScript&)>& tune = {}) {
    Scene& s = rig.scene();
    if (o.label) {
        GameObject& hud = s.createObject("HUD_bullets");
        hud.addComponent<WorldLabel>();
    }
    // Created without a parent, so the weapon inherits no camera or body transform and the script
    // has to place it.
    GameObject& weapon = s.createObject("Gun");
    auto& gun = weapon.addComponent<CPGunScript>();
    if (o.hands) {
        auto& hands = weapon.addComponent<Animator>(fpscontent::handsController(o.reloadSeconds));
        gun.handsAnimator = Ref<Animator>(&hands);
    }
    if (o.sounds) {
        gun.shoot_sound_source =
            Ref<AudioSource>(&weapon.addComponent<AudioSource>(SoundBank::get("pistolShot")));
        gun.reloadSound_source =
            Ref<AudioSource>(&weapon.addComponent<AudioSource>(SoundBank::get("reload")));
        rig.move->_freakingZombiesSound =
            Ref<AudioSource>(&rig.body->addComponent<AudioSource>(SoundBank::get("weaponChange")));
    }
    // Made even with sounds off, which drops only the shot, reload and weapon-change sources.
    GameObject& marker = s.createObject("hitMarkerSound", &weapon.transform());
    marker.addComponent<AudioSource>(SoundBank::get("buttonClick"));
    GameObject& muzzle = s.createObject("Muzzle", &weapon.transform());
    gun.muzzelSpawn = Ref<GameObject>(&muzzle);
    for (int i = 0; i < 5; ++i) gun.muzzelFlash.push_back(FpsRig::marker("Flash", 0.05f));
    if (o.bullet) gun.bullet = FpsRig::marker("Bullet", 0.05f);
    gun.restPlacePosition = {-0.3f, -0.2f, 0.5f};
    gun.aimPlacePosition = {0.0f, -0.1f, 0.4f};
    gun.rotationLagTime = 0.1f;
    gun.roundsPerSecond = 10.0f;
    // The same value went to the hands controller, which keeps both on one reload time.
    gun.reloadChangeBulletsTime = o.reloadSeconds;
    // Runs last so the caller's values win: roundsPerSecond = 0 here replaces the 10 above.
    if (tune) tune(gun);
    return gun;
}
