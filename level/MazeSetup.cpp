// Level setup of Maze: the level's parameters from the saved level number, the panels'
// starting state, the maze, the navigation mesh and the monsters, all before the first frame.
#include "level/Maze.h"

#include <string>

#include "level/LevelRules.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/StateReport.h"
#include "platform/nav/NavSurface.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Label.h"
#include "player/SimpleCharacterControl.h"
#include "vocab/SaveKeys.h"
#include "vocab/Tags.h"

void Maze::start() {
    setupLevel();
}

void Maze::setShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->setActive(shown);
}

void Maze::setupLevel() {
    health = minmau + Prefs::getFloat(savekey::kMauhero);
    LevelNow = LevelRules::saved(savekey::kLevelnow);
    const LevelRules rules = LevelRules::of(LevelNow, RowMin);
    Columns = rules.columns;
    Rows = rules.rows;
    soluongenemy = rules.monsters;
    timePlay = rules.seconds;

    if (GameObject* light = scene().findWithTag(tag::kDenpin)) {
        denpin = Ref<GameObject>(light);
        light->setActive(false);
    }
    for (const Ref<Label>& l : {textlvMinimap, textlvPlayGame}) {
        if (Label* label = l.get()) label->setText(std::to_string(LevelNow));
    }
    // The play countdown shows this level's time from the first preview frame on.
    if (Label* l = textTimePlay.get()) l->setText(Label::format(timePlay, "000"));
    tatPanelbigen = false;
    setShown(PanelBegin, true);
    for (const Ref<GameObject>& p :
         {shopPanel, PanelWin, PanelLose, PanelGetheart, PanelYesno, PanelFinishGame}) {
        setShown(p, false);
    }
    size = thaythe ? thaythe->scale.x : 2.5f;
    GenerateGrid();
    if (GameObject* player = scene().findWithTag(tag::kPlayer)) {
        pl = Ref<SimpleCharacterControl>(player->getComponent<SimpleCharacterControl>());
    }
    holdCharacterUnlessPlaying();
    setShown(needGoldGetHeart, false);
    arrayGO.clear();
    for (GameObject* f : scene().findGameObjectsWithTag(tag::kFloor)) arrayGO.emplace_back(f);
    // Standing walls join the navigation layer; removed ones (tagged "destroy") keep the
    // wall template's layer, so the mesh passes through the openings this very frame.
    for (Transform* child : transform().children()) {
        if (child->gameObject().tag() == tag::kLevelPart) child->gameObject().setLayer(0);
    }
    // Cell (r, c) is centred at (size * c, 0, -size * r): a grid of size-wide cells around the
    // origin, which the mesh is built from directly.
    if (NavSurface* s = surface.get()) s->buildNavMesh(NavGridLayout{glm::vec3(0.0f), size});
    spawnEnemies();
}

void Maze::spawnEnemies() {
    const int n = static_cast<int>(arrayGO.size());
    for (int i = 0; i < soluongenemy; ++i) {
        int kind = Random::rangeInt(0, 5);
        int floorIndex = Random::rangeInt(2, n - 1);
        const TemplateRef* templ = &zombie;
        switch (kind) {
            case 1:
                templ = &slime;
                break;
            case 2:
                templ = &ghost;
                break;
            case 3:
                templ = &bat;
                break;
            case 4:
                templ = LevelRules::of(LevelNow).bosses ? &boss : &zombie;
                break;
            default:
                break;
        }
        GameObject* floor = floorIndex >= 0 && floorIndex < n ? arrayGO[floorIndex].get() : nullptr;
        if (!*templ || !floor) continue;
        scene().instantiate(**templ, floor->transform().position() + glm::vec3(0, 0.2f, 0),
                            glm::quat(1, 0, 0, 0));
    }
}

void Maze::reportState(StateReport& report) const {
    ReportSection& s = report.section("Maze");
    s.add("LevelNow", LevelNow);
    s.add("Rows", Rows);
    s.add("Columns", Columns);
    s.add("size", size);
    s.add("soluongenemy", soluongenemy);
    s.add("timePlay", timePlay);
    s.add("health", health);
    s.add("PlayingGame", PlayingGame);
    s.add("tatPanelbigen", tatPanelbigen);
    s.add("time", time);
    auto shown = [](const Ref<GameObject>& o) { return o && o->activeInHierarchy(); };
    s.add("PanelWin", shown(PanelWin));
    s.add("PanelLose", shown(PanelLose));
    s.add("PanelFinishGame", shown(PanelFinishGame));
    int walls = 0, floors = 0;
    for (Transform* child : transform().children()) {
        const GameObject& o = child->gameObject();
        if (o.isDestroyMarked()) continue;
        walls += o.tag() == tag::kLevelPart;
        floors += o.tag() == tag::kFloor;
    }
    s.add("standingWalls", walls);
    s.add("floors", floors);
}
