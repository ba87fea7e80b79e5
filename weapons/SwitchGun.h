#pragma once
// The weapon selector, on the parent of the four weapon objects (pistol, rifle, launcher,
// laser, in that order). Every frame it activates the child at selectWeapon and deactivates
// every other child; the gun buttons only change selectWeapon, so a switch shows in the
// selector's next frame. An index past the last child leaves every weapon inactive.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Label;

class SwitchGun : public Component {
public:
    static constexpr int kPistol = 0, kRifle = 1, kLauncher = 2, kLaser = 3;

    int selectWeapon = kPistol;
    // Unused: the level's information panel shows the rounds in labels of its own.
    Ref<Label> bulletSungLuc, bulletSungAk, bulletSungLaser, bulletSungRocket;

    void update() override { SelectWeapon(); }
    void SelectWeapon();

    void sungluc() { selectWeapon = kPistol; }
    void sungAK() { selectWeapon = kRifle; }
    void sungbapchuoi() { selectWeapon = kLauncher; }
    void laser() { selectWeapon = kLaser; }

    void reportState(StateReport& report) const override;

private:
    int i = 0;  // unused
};
