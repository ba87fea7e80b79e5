#include "level/LevelRules.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/store/Prefs.h"

int LevelRules::saved(const char* key, bool quiet) {
    const int value = Prefs::getInt(key);
    const int level = clamp(value);
    // One past the last level is what the last win writes: the campaign is over, not damaged.
    if (!quiet && level != value && value != kLastLevel + 1) {
        Log::warning("level", "saved '" + std::string(key) + "' " + std::to_string(value) +
                                  " is outside the levels " + std::to_string(kFirstLevel) + " to " +
                                  std::to_string(kLastLevel) + "; using " + std::to_string(level));
    }
    return level;
}
