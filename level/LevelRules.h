#pragma once
// The rules that turn a level number into a level: the maze's size, the monsters, the time
// to play and the monsters' strength. The level setup and the monsters both read them here.
//
// One rule for the saved level numbers ("levelnow", "lvcaonhat"): every reader works with the
// value clamped to the levels that exist, kFirstLevel to kLastLevel, so no saved number can
// size a maze that cannot be built or played.
struct LevelRules {
    static constexpr int kDefaultRowMin = 5;  // Maze's RowMin: base rows and columns
    static constexpr int kFirstLevel = 0;     // what a profile that never played reads
    static constexpr int kLastLevel = 48;     // winning it shows the finish panel

    static constexpr int clamp(int level) {
        return level < kFirstLevel ? kFirstLevel : level > kLastLevel ? kLastLevel : level;
    }
    // The saved level number under key, clamped; a value outside the levels logs a warning
    // that says what is used instead, unless quiet (a second reader of the same value).
    static constexpr bool kQuiet = true;
    static int saved(const char* key, bool quiet = false);

    int level = 0;
    int columns = 0;
    int rows = 0;           // 0, 1 or 2 more than the columns
    int monsters = 0;       // 10, and 3 more every five levels
    float seconds = 0.0f;   // to play: 50, and 5 more every three levels
    int strengthSteps = 0;  // monsters add their per-five-levels health and damage this often
    bool bosses = false;    // a monster drawn as the fifth kind is a boss (levels divisible by 5)
    int winDiamonds = 0;    // paid by a win: 2, or 6 on the boss levels

    // Integer division and remainder truncate toward zero, as the level numbers in use (0 and
    // up) never notice.
    static constexpr LevelRules of(int level, int rowMin = kDefaultRowMin) {
        LevelRules r;
        r.level = level;
        r.columns = rowMin + level / 3;
        r.rows = rowMin + level / 3 + level % 3;
        r.monsters = (level / 5) * 3 + 10;
        r.seconds = static_cast<float>(5 * (level / 3) + 50);
        r.strengthSteps = level / 5;
        r.bosses = level % 5 == 0;
        r.winDiamonds = r.bosses ? 6 : 2;
        return r;
    }
};
