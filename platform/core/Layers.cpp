/*
 * Maps layer numbers to names and back through one table shared by the whole program and built on
 * first use; names() gives the other functions access to it.
 */
#include "platform/core/Layers.h"

#include <array>

namespace {
std::array<std::string, Layers::kCount>& names() {
    static std::array<std::string, Layers::kCount> table = [] {
        std::array<std::string, Layers::kCount> t;
        t[0] = "Default";
        t[1] = "TransparentFX";
        t[2] = "Ignore Raycast";
        t[4] = "Water";
        t[5] = "UI";
        return t;
    }();
    return table;
}
}  // namespace

const std::string& Layers::name(int layer) {
    static const std::string none;
    if (layer < 0 || layer >= kCount) return none;
    return names()[static_cast<size_t>(layer)];
}

void Layers::setName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) return;
    names()[static_cast<size_t>(layer)] = std::move(name);
}

int Layers::fromName(std::string_view name) {
    // Slots without a name hold an empty string, so an empty query would otherwise match the first
    // of them, at the start slot 3.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i) {
        if (names()[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}
