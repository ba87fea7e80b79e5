#pragma once
// The game's visual language, named once: the palette, the type scale, the corner radii and
// the spacing every screen is built from (UiKit puts them together). Sizes are canvas units
// of the 1280 x 720 reference layout.
#include <glm/glm.hpp>

namespace style {
// Surfaces, darkest to lightest: the menus' background, a card, a tile on a card.
inline constexpr glm::vec4 kBackground{0.047f, 0.063f, 0.153f, 1.0f};
inline constexpr glm::vec4 kBackgroundGlow{0.11f, 0.16f, 0.36f, 1.0f};
inline constexpr glm::vec4 kCard{0.11f, 0.14f, 0.29f, 1.0f};
inline constexpr glm::vec4 kTile{0.16f, 0.2f, 0.39f, 1.0f};
inline constexpr glm::vec4 kWell{0.07f, 0.09f, 0.2f, 1.0f};  // sunken: tracks, slots
inline constexpr glm::vec4 kOutline{0.33f, 0.4f, 0.72f, 1.0f};
inline constexpr glm::vec4 kHud{0.03f, 0.05f, 0.12f, 0.74f};  // chips over the maze
inline constexpr glm::vec4 kHudOutline{1.0f, 1.0f, 1.0f, 0.14f};
inline constexpr glm::vec4 kScrim{0.01f, 0.02f, 0.06f, 0.8f};  // behind a card
inline constexpr glm::vec4 kShadow{0.0f, 0.0f, 0.0f, 0.5f};

// Text.
inline constexpr glm::vec4 kText{0.96f, 0.97f, 1.0f, 1.0f};
inline constexpr glm::vec4 kTextMuted{0.66f, 0.71f, 0.86f, 1.0f};
inline constexpr glm::vec4 kTextFaint{0.45f, 0.5f, 0.68f, 1.0f};
inline constexpr glm::vec4 kTextShadow{0.0f, 0.0f, 0.0f, 0.45f};

// What the game counts: each currency and resource keeps one colour everywhere.
inline constexpr glm::vec4 kGold{1.0f, 0.79f, 0.2f, 1.0f};
inline constexpr glm::vec4 kDiamond{0.32f, 0.86f, 1.0f, 1.0f};
inline constexpr glm::vec4 kHeart{1.0f, 0.33f, 0.45f, 1.0f};
inline constexpr glm::vec4 kHealth{0.93f, 0.24f, 0.28f, 1.0f};
inline constexpr glm::vec4 kEnergy{0.45f, 0.95f, 0.5f, 1.0f};  // battery, laser energy

// Buttons by role.
inline constexpr glm::vec4 kPrimary{0.16f, 0.72f, 0.4f, 1.0f};     // go: play, buy, next
inline constexpr glm::vec4 kSecondary{0.25f, 0.47f, 0.96f, 1.0f};  // elsewhere: continue
inline constexpr glm::vec4 kAccent{1.0f, 0.6f, 0.12f, 1.0f};       // the shop
inline constexpr glm::vec4 kDanger{0.89f, 0.27f, 0.3f, 1.0f};      // quit, retry at a cost
inline constexpr glm::vec4 kNeutral{0.3f, 0.35f, 0.58f, 1.0f};     // close, back, no
inline constexpr glm::vec4 kDisabled{0.24f, 0.27f, 0.4f, 1.0f};
inline constexpr glm::vec4 kMarker{1.0f, 0.86f, 0.25f, 1.0f};  // the current level, the hero

// Type scale (em heights).
inline constexpr float kDisplay = 108.0f;  // the game's title
inline constexpr float kTitle = 50.0f;     // a card's or a screen's title
inline constexpr float kHeading = 36.0f;
inline constexpr float kButton = 32.0f;  // captions of large buttons
inline constexpr float kBody = 26.0f;
inline constexpr float kLabel = 22.0f;
inline constexpr float kCaption = 18.0f;

// Shapes and spacing.
inline constexpr float kRadiusCard = 28.0f;
inline constexpr float kRadiusButton = 20.0f;
inline constexpr float kRadiusChip = 16.0f;
inline constexpr float kBorder = 2.0f;
inline constexpr float kMargin = 24.0f;  // from the safe area's edge to what sits on it
inline constexpr float kGap = 16.0f;
inline constexpr float kLip = 6.0f;  // the darker base under a button
}  // namespace style
