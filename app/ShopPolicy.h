#pragma once
// What the campaign buys between levels, one purchase at a time, as a careful player would:
// ammunition for the guns it owns first, then the next gun as soon as the diamonds allow,
// then armour and speed in turn, up to their limits. It leaves the gun upgrades alone.
namespace shoppolicy {
// The shop operation to press next, or null when nothing more is worth buying now.
const char* nextPurchase();
}  // namespace shoppolicy
