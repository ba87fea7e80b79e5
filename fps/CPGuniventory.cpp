/*
 * Switches the carried weapon in timed steps and draws the icon strip. update turns input into a
 * slot number, select records it and restarts the cooldown, and the Spawn routine waits for the
 * put-away, destroys the old weapon and has createWeapon make the next. currentGun ties the parts
 * together: Spawn reads it to choose the put-away, selected compares its name for the icon sizes,
 * and onGUI draws nothing while it is empty.
 */
#include "fps/CPGuniventory.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "fps/FpsInput.h"
#include "fps/GunScript.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/StateReport.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/SafeArea.h"
#include "platform/ui/Gui.h"

namespace {
constexpr float kFirstWeaponDelay = 0.5f;
// kSwordLower and kSwordPutAway together come to 0.85 s. Put-away times have to stay below
// kSwitchCooldown, or a second Spawn could start while the first still waits.
constexpr float kGunPutAway = 0.8f;
constexpr float kSwordLower = 0.25f;
constexpr float kSwordPutAway = 0.6f;
constexpr float kUnselectedShrink = 20.0f;  // pixels
constexpr float kUnselectedInset = 10.0f;   // pixels

bool named(const GameObject& o, const char* part) {
    return o.name().find(part) != std::string::npos;
}
}  // namespace

void CPGuniventory::start() {
    touch = Ref<FpsTouchControls>(FpsTouchControls::find(scene()));
}

void CPGuniventory::awake() {
    startRoutine(UpdateIconsFromResources());
    startRoutine(SpawnWeaponUponStart());
    // An empty list gets a warning and nothing more: the first Spawn still plays the sound, and
    // createWeapon then rejects index 0.
    if (gunsIHave.empty()) Log::warning("fps", "No guns in the inventory", &gameObject());
}

Routine CPGuniventory::UpdateIconsFromResources() {
    co_await endOfFrame();
    icons.assign(gunsIHave.size(), nullptr);
    for (size_t i = 0; i < gunsIHave.size(); ++i)
        icons[i] = Assets::loadImage("Weap_Icons/" + gunsIHave[i] + "_img");
}

Routine CPGuniventory::SpawnWeaponUponStart() {
    co_await waitSeconds(kFirstWeaponDelay);
    startRoutine(Spawn(0));
}

void CPGuniventory::select(int index) {
    currentGunCounter = index;
    switchWeaponCooldown = 0.0f;
    startRoutine(Spawn(index));
}

void CPGuniventory::update() {
    switchWeaponCooldown += Time::deltaTime();
    if (switchWeaponCooldown <= kSwitchCooldown || Input::getKey("LeftShift")) return;
    const int count = static_cast<int>(gunsIHave.size());
    const float wheel = Input::getAxis("Mouse ScrollWheel");
    if (fpsinput::nextWeaponPressed(touch.get()) || wheel > 0.0f) {
        // Wraps at the end: with three weapons, slot 2 gives 3, which is past 2, so slot 0
        // follows. The wheel branch below wraps from 0 through -1 to 2.
        const int next = currentGunCounter + 1;
        select(next > count - 1 ? 0 : next);
    }
    if (wheel < 0.0f) {
        const int previous = currentGunCounter - 1;
        select(previous < 0 ? count - 1 : previous);
    }
    // Keys 1 to 9 pick that slot; a key past the list is ignored.
    for (int slot = 0; slot < std::min(count, 9); ++slot) {
        if (Input::getKeyDown("Alpha" + std::to_string(slot + 1)) && currentGunCounter != slot)
            select(slot);
    }
}

Routine CPGuniventory::Spawn(int index) {
    if (AudioSource* sound = weaponChanging.get()) {
        sound->play();
    } else {
        Log::warning("fps", "Missing Weapon Changing music clip.", &gameObject());
    }
    GameObject* held = currentGun.get();
    if (!held) {
        createWeapon(index);
        co_return;
    }
    if (named(*held, "Gun")) {
        if (Animator* hands = currentHAndsAnimator.get()) hands->setBool("changingWeapon", true);
        co_await waitSeconds(kGunPutAway);
    } else if (named(*held, "Sword")) {
        // For a sword the flag is a pulse, raised for 0.25 s and then lowered. The animator is
        // looked up again after the wait because it may be gone by then.
        if (Animator* hands = currentHAndsAnimator.get()) hands->setBool("changingWeapon", true);
        co_await waitSeconds(kSwordLower);
        if (Animator* hands = currentHAndsAnimator.get()) hands->setBool("changingWeapon", false);
        co_await waitSeconds(kSwordPutAway);
    } else {
        co_return;
    }
    // Frames have passed since held was read, so the reference is resolved again instead of using
    // a pointer that may be stale.
    if (GameObject* old = currentGun.get()) destroy(*old);
    createWeapon(index);
}

void CPGuniventory::createWeapon(int i) {
    if (i < 0 || i >= static_cast<int>(gunsIHave.size())) return;
    TemplateRef templ = Assets::loadTemplate(gunsIHave[static_cast<size_t>(i)]);
    if (!templ) {
        Log::error("fps", "no weapon template at \"" + gunsIHave[static_cast<size_t>(i)] + "\"",
                   &gameObject());
        return;
    }
    GameObject& copy = scene().instantiate(*templ, transform().position(), glm::quat(1, 0, 0, 0));
    // Must be set before the call below, which takes the GunScript from currentGun and not from
    // its argument.
    currentGun = Ref<GameObject>(&copy);
    AssignHandsAnimator(copy);
}

void CPGuniventory::AssignHandsAnimator(GameObject& g) {
    if (!named(g, "Gun")) return;
    GameObject* held = currentGun.get();
    GunScript* gun = held ? held->getComponent<GunScript>() : nullptr;
    currentHAndsAnimator = gun ? gun->handsAnimator : Ref<Animator>();
}

bool CPGuniventory::selected(int i) const {
    const GameObject* held = currentGun.get();
    if (!held || i < 0 || i >= static_cast<int>(gunsIHave.size())) return false;
    const std::string& name = held->name();
    // Cuts the seven characters of the suffix: "Gun_A(Clone)" has 12, so 5 are kept and "Gun_A" is
    // compared with the whole entry. Two equal entries both count as selected.
    const size_t keep = name.size() >= kCloneSuffixLength ? name.size() - kCloneSuffixLength : 0;
    return gunsIHave[static_cast<size_t>(i)] == name.substr(0, keep);
}

// Percentages of the screen's safe area, so no icon sits under a phone's camera cut-out;
// the whole screen where there are no insets.
ScreenRect CPGuniventory::iconRect(int i, glm::vec2 screen) const {
    const ScreenRect area =
        SafeArea::rectFor({std::floor(screen.x), std::floor(screen.y)}, SafeArea::insets());
    const float w = area.width;
    const float h = area.height;
    const glm::vec2 b(area.x + beginPosition.x * w / 100.0f, area.y + beginPosition.y * h / 100.0f);
    const glm::vec2 s(size.x * w / 100.0f, size.y * h / 100.0f);
    // The step follows the strip's direction: spacing 10 on an area 1920 wide is 192 pixels, so
    // slot 2 is offset by 384.
    const float step =
        static_cast<float>(spacing) * (menuStyle == MenuStyle::horizontal ? w : h) / 100.0f;
    const float offset = step * static_cast<float>(i);
    const bool big = selected(i);
    const float inset = big ? 0.0f : kUnselectedInset;
    // Taking 20 off the size and moving 10 in keeps a small icon centred in a horizontal slot: 100
    // wide becomes 80, from 10 to 90.
    const glm::vec2 extent = big ? s : s - glm::vec2(kUnselectedShrink);
    if (menuStyle == MenuStyle::horizontal)
        return {b.x + offset + inset, b.y + inset, extent.x, extent.y};
    return {b.x, b.y + inset + offset, extent.x, extent.y};
}

void CPGuniventory::DrawCorrespondingImage(int i) {
    // icons stays shorter than gunsIHave until it is filled, and an entry may be null, so both are
    // checked.
    if (i < 0 || static_cast<size_t>(i) >= icons.size() || !icons[static_cast<size_t>(i)]) return;
    Gui::drawTexture(iconRect(i, Draw2D::screenSize()), icons[static_cast<size_t>(i)].get());
}

void CPGuniventory::onGUI() {
    if (!currentGun) return;
    for (int i = 0; i < static_cast<int>(gunsIHave.size()); ++i) DrawCorrespondingImage(i);
}

void CPGuniventory::DeadMethod() {
    if (GameObject* held = currentGun.get()) destroy(*held);
    // Removes this component but not its object, and comes last because the held weapon is reached
    // through it.
    destroyComponent(*this);
}

void CPGuniventory::reportState(StateReport& report) const {
    ReportSection& s = report.section("CPGuniventory");
    s.add("currentGunCounter", currentGunCounter);
    s.add("currentGun", currentGun ? std::string_view(currentGun->name()) : std::string_view());
}
