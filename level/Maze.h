#pragma once
// The level controller of the maze level, on the object tagged "maze". It builds a new
// perfect maze for every entry into the level (MazeGenerator.cpp, carved by MazeCarver.h),
// sets the level up from the saved level number by the level rules (MazeSetup.cpp,
// LevelRules.h), runs the preview and play phases (MazeRunLoop.cpp) and serves the
// information panel and the end panels (MazePanels.cpp).
//
// Layout: cell (r, c) is centred at (size * c, 0, -size * r); columns run along +x, rows
// along -z. The entrance is the left wall of cell (0, 0); the exit marker stands on the
// last cell.
#include <vector>

#include "level/MazeCell.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"

class CarvedMaze;
class Label;
class NavSurface;
class SimpleCharacterControl;
class Slider;
class UiImage;

class Maze : public Component {
public:
    // Templates of the maze pieces (settings).
    TemplateRef Floor;    // floor tile, tagged "floor", layer 0
    TemplateRef Vedich;   // exit marker, tagged "Khobau"
    TemplateRef thaythe;  // wall panel, tagged "LevelPart"; its x scale is the cell size

    // Scene references (settings).
    Ref<NavSurface> surface;
    Ref<GameObject> lightSun;
    Ref<GameObject> cmrminiMap;
    Ref<GameObject> PanelBegin;
    Ref<GameObject> PanelWin;
    Ref<GameObject> PanelLose;
    Ref<GameObject> shopPanel;
    Ref<Label> textTimePlay;
    int RowMin = 5;
    Ref<Label> textTime;
    Ref<Label> textlvMinimap;
    Ref<Label> textlvPlayGame;
    Ref<Label> hearttext;
    Ref<GameObject> PanelGetheart;
    Ref<GameObject> PanelYesno;
    Ref<GameObject> PanelFinishGame;
    TemplateRef zombie, ghost, bat, slime, boss;
    Ref<Label> BLsungluc, BLAK, BLlaser, BLrocket, lvsungluc, lvak, lvlaser, map, pin;
    Ref<UiImage> healthBar;
    Ref<GameObject> im1, im2, im3, ob1, ob2, ob3;
    Ref<GameObject> loadingScene;
    Ref<Slider> slider;
    Ref<Label> goldthuongtext, bulletSLthuongtext, bulletAKthuongtext, kimcuongthuongtext;
    Ref<Label> goldMHC, KCMHC;
    Ref<GameObject> needGoldGetHeart;
    Ref<GameObject> restoreOffer;  // the heart offer's RESTORE: shown only while it can help
    Ref<Label> yesnoMessage;       // the confirmation panel's word when diamonds are short

    // State other components read and change.
    float timePlay = 0.0f;       // seconds left to play
    bool tatPanelbigen = false;  // the preview phase is over
    bool PlayingGame = false;    // the level is being played
    float health = 0.0f;         // the player's health

    // Generator.
    // Builds the maze: every cell's floor and four walls, the exit marker, then removes the
    // walls of the openings carved (they stay, tagged "destroy", until the end of the frame).
    void GenerateGrid();
    void CreateGrid();

    // Run loop and its buttons.
    void useMap();
    void useDenPin();
    void clickPlayminiMap();

    // Information panel, end panels and hearts.
    void showInforPanel();
    void clickShopping();
    void clickLose();
    void ShowGetHeart();
    void tatShowGetHeart();
    void ShowYesGetheart();
    void ShowNoGetheart();
    void clickWin();
    void clickHome();
    void clickQuit();
    Routine LoadAsynchoro(int sceneIndex);

    void start() override;
    void update() override;
    void reportState(StateReport& report) const override;

    // Read-only views for the automation report, the autopilot and tests.
    int rows() const { return Rows; }
    int columns() const { return Columns; }
    float cellSize() const { return size; }
    // The player's full health: the base and what armour added.
    float fullHealth() const;
    int levelNow() const { return LevelNow; }
    int enemyCount() const { return soluongenemy; }
    float previewTime() const { return time; }
    bool flashlightOn() const { return openDenPin; }
    const std::vector<std::vector<MazeCell>>& cells() const { return grid; }
    int lastRewardGold() const { return goldthuong; }
    int lastRewardPistol() const { return bulletSLthuong; }
    int lastRewardRifle() const { return bulletAKthuong; }
    int lastRewardDiamonds() const { return kimcuongthuong; }
    // Sets the grid size and cell size directly, for building a maze without level setup.
    void configureGrid(int rows, int columns, float cellSize);

private:
    void setupLevel();
    void spawnEnemies();
    void previewStep();
    void playStep();
    void win();
    void holdCharacterUnlessPlaying();
    void openPassages(const CarvedMaze& carved);
    void removeWall(Ref<GameObject>& wall);
    void setShown(const Ref<GameObject>& object, bool shown);

    // Generator state.
    int Rows = 0;
    int Columns = 0;
    std::vector<std::vector<MazeCell>> grid;
    float size = 0.0f;

    // Level state.
    Ref<SimpleCharacterControl> pl;
    float time = 30.0f;  // seconds left of the preview
    int LevelNow = 0;
    std::vector<Ref<GameObject>> arrayGO;  // floors: the spawn candidates
    Ref<GameObject> denpin;
    bool openDenPin = false;
    float minmau = 100.0f;
    int bulletAKthuong = 0;
    int bulletSLthuong = 0;
    int goldthuong = 0;
    int kimcuongthuong = 0;
    int soluongenemy = 0;
};
