#pragma once
// Shows a saved integer in a label, for the menus' and the shop's counters.
#include <string>

#include "platform/core/Ref.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Label.h"

inline void showSavedInt(const Ref<Label>& label, const char* key) {
    if (Label* l = label.get()) l->setText(std::to_string(Prefs::getInt(key)));
}
