#pragma once
// The 32 object layers and their names. Layers 0..7 are the engine's; the game names the rest.
#include <cstdint>
#include <string>
#include <string_view>

class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kUI = 5;

    static const std::string& name(int layer);
    static void setName(int layer, std::string name);
    static int fromName(std::string_view name);  // -1 when unknown
    static std::uint32_t mask(int layer) { return 1u << layer; }
    // Every layer but "Ignore Raycast".
    static constexpr std::uint32_t kDefaultRaycastMask = ~(1u << kIgnoreRaycast);
};
