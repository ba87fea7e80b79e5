/*
 * Forwards static reads and writes to one process-wide Store pointer, which this code neither owns
 * nor deletes. Each keyed call goes through storeOrWarn; when that gives null, the caller returns
 * a zero value or drops the write. Nothing here commits, so saving is left to the store.
 */
#include "platform/store/Prefs.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Saturate.h"
#include "platform/store/Store.h"

namespace {
Store* current = nullptr;
bool missingWarned = false;

// The store to use, or null after warning (once) that there is none.
Store* storeOrWarn(std::string_view key) {
    if (current) return current;
    if (!missingWarned) {
        missingWarned = true;
        Log::warning("store", "no save store set: key '" + std::string(key) +
                                  "' reads 0 and writes are dropped");
    }
    return nullptr;
}
}  // namespace

void Prefs::setStore(Store* store) {
    current = store;
    missingWarned = false;
}

Store* Prefs::store() {
    return current;
}

bool Prefs::hasKey(std::string_view key) {
    Store* s = storeOrWarn(key);
    return s && s->has(key);
}

int Prefs::getInt(std::string_view key) {
    Store* s = storeOrWarn(key);
    return s ? s->getInt(key) : 0;
}

float Prefs::getFloat(std::string_view key) {
    Store* s = storeOrWarn(key);
    return s ? s->getFloat(key) : 0.0f;
}

void Prefs::setInt(std::string_view key, int value) {
    if (Store* s = storeOrWarn(key)) s->setInt(key, value);
}

void Prefs::setFloat(std::string_view key, float value) {
    if (Store* s = storeOrWarn(key)) s->setFloat(key, value);
}

void Prefs::addInt(std::string_view key, int delta) {
    // If the key holds a float, getInt gives 0 and setInt then refuses the write, so the float is
    // kept.
    if (Store* s = storeOrWarn(key)) s->setInt(key, saturate::add(s->getInt(key), delta));
}

void Prefs::addFloat(std::string_view key, float delta) {
    Store* s = storeOrWarn(key);
    if (!s) return;
    float sum = s->getFloat(key) + delta;
    // Store::setFloat refuses infinities, so an overflowing sum is replaced by the largest finite
    // float of the same sign.
    if (std::isinf(sum)) sum = std::copysign(std::numeric_limits<float>::max(), sum);
    s->setFloat(key, sum);
}
