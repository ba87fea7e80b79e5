#pragma once
// The rules that turn a level number into a level: the maze's size, the monsters, the time
// to play and the monsters' strength. The level setup and the monsters both read them here.
struct LevelRules {
    static constexpr int kDefaultRowMin = 5;  // Maze's RowMin: base rows and columns
    static constexpr int kLastLevel = 48;     // winning it shows the finish panel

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
