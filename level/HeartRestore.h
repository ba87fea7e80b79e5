#pragma once
// Restoring the hearts to three, the offer of the level's and the main menu's heart panels:
// it costs diamonds (the price list's kRestoreHearts), is offered only while fewer than three
// hearts are left, and never lowers them.
namespace hearts {
inline constexpr const char* kShortOfDiamonds = "You need more diamonds";

enum class Restore { Done, NotNeeded, ShortOfDiamonds };

// Whether the restore is on offer: fewer hearts than it gives.
bool restoreOffered();
// Pays the diamonds and sets the hearts; with hearts enough already, or too few diamonds,
// nothing changes.
Restore restore();
}  // namespace hearts
