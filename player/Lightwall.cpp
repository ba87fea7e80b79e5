/*
 * Draws one random range and one random intensity on waking and writes both to the Light on the
 * same object, if there is one.
 */
#include "player/Lightwall.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/Light.h"

void Lightwall::awake() {
    float range = Random::rangeFloat(kMinRange, kMaxRange);
    float intensity = Random::rangeFloat(kMinIntensity, kMaxIntensity);
    l = Ref<Light>(gameObject().getComponent<Light>());
    if (Light* light = l.get()) {
        light->range = range;
        light->intensity = intensity;
    }
}
