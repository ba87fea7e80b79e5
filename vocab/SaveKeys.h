#pragma once
// The saved keys: every value of the player's progress, by its exact key in the save store.
// Each constant is the key with a k in front and its first letter raised, so a misspelt key
// fails to compile. The kind each key is always read and written with is given beside it
// (see Glossary.md for what the words mean).
namespace savekey {
inline constexpr const char* kLandau = "landau";        // int flag: the profile is initialised
inline constexpr const char* kLevelnow = "levelnow";    // int: the level to play, from 1
inline constexpr const char* kLvcaonhat = "lvcaonhat";  // int: the highest level reached
inline constexpr const char* kGold = "gold";            // int: gold coins
inline constexpr const char* kKimcuong = "kimcuong";    // int: diamonds
inline constexpr const char* kHeart = "heart";          // int: hearts; a retry costs one

inline constexpr const char* kDansungluc = "dansungluc";    // int: pistol rounds
inline constexpr const char* kDanak = "danak";              // int: rifle rounds
inline constexpr const char* kDanlaser = "danlaser";        // float: laser energy, seconds
inline constexpr const char* kDanbapchuoi = "danbapchuoi";  // int: launcher rounds

inline constexpr const char* kBuysungak = "buysungak";          // int flag: the rifle is owned
inline constexpr const char* kBuysunglaser = "buysunglaser";    // int flag: the laser is owned
inline constexpr const char* kBuysungrocket = "buysungrocket";  // int flag: the launcher is owned

inline constexpr const char* kLevelsungluc = "levelsungluc";        // int: pistol upgrades
inline constexpr const char* kLevelsungak = "levelsungak";          // int: rifle upgrades
inline constexpr const char* kLevelsunglaser = "levelsunglaser";    // int: laser upgrades
inline constexpr const char* kLevelsungrocket = "levelsungrocket";  // int: launcher, always 0

inline constexpr const char* kLevelarmor = "levelarmor";  // int: armour bought, times
inline constexpr const char* kMauhero = "mauhero";        // float: extra maximum health
inline constexpr const char* kLevelspeed = "levelspeed";  // int: speed bought, times
inline constexpr const char* kMinspeed = "minspeed";      // float: the character's speed

inline constexpr const char* kUsemap = "usemap";        // int: map views left
inline constexpr const char* kUsedenpin = "usedenpin";  // float: flashlight battery, seconds

// The player's sound settings. An absent key means its default (sound on, see
// progress/SoundSettings.h), so a fresh profile and an old save both play sound.
inline constexpr const char* kMusicvolume = "musicvolume";  // float 0..1: the music's volume
inline constexpr const char* kSoundvolume = "soundvolume";  // float 0..1: the effects' volume
inline constexpr const char* kMute = "mute";                // int flag: every sound is off

// Every key with the kind it is read and written with: a value saved with the other kind is
// carried over to this one when the save opens.
struct KeyKind {
    const char* key;
    bool isFloat;
};
inline constexpr KeyKind kAll[] = {
    {kLandau, false},          {kLevelnow, false},
    {kLvcaonhat, false},       {kGold, false},
    {kKimcuong, false},        {kHeart, false},
    {kDansungluc, false},      {kDanak, false},
    {kDanlaser, true},         {kDanbapchuoi, false},
    {kBuysungak, false},       {kBuysunglaser, false},
    {kBuysungrocket, false},   {kLevelsungluc, false},
    {kLevelsungak, false},     {kLevelsunglaser, false},
    {kLevelsungrocket, false}, {kLevelarmor, false},
    {kMauhero, true},          {kLevelspeed, false},
    {kMinspeed, true},         {kUsemap, false},
    {kUsedenpin, true},        {kMusicvolume, true},
    {kSoundvolume, true},      {kMute, false},
};
}  // namespace savekey
