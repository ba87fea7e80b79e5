#pragma once
// The save store the running game uses: components call Prefs::getInt("gold") and friends.
// The app sets the store at start-up and clears it (setStore(nullptr)) before destroying it.
// With no store set, reads give 0 and writes are dropped; that is warned about once, and once
// more after each later setStore(). Main thread only, like Store.
#include <string_view>

class Store;

class Prefs {
public:
    static void setStore(Store* store);
    static Store* store();

    // Whether the key holds a value, so a setting can tell "never set" from 0.
    static bool hasKey(std::string_view key);
    static int getInt(std::string_view key);
    static float getFloat(std::string_view key);
    static void setInt(std::string_view key, int value);
    static void setFloat(std::string_view key, float value);
    // Read, add, write: an integer counter stops at the 32-bit limits instead of wrapping; a
    // float counter stops at the largest finite float.
    static void addInt(std::string_view key, int delta);
    static void addFloat(std::string_view key, float delta);
};
