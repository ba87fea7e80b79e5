/*
 * Builds the level select by joining two components on one manager object. MNGSelectLevel makes
 * the reached levels' buttons from the template, as children of the grid object; LevelPages reads
 * the same object through `reached`, adds locked tiles in a sibling container, and places and
 * marks both kinds. The two containers lie under the scroller's content, so they move as one. The
 * builder sets sizes, references and controls, and tiles get their positions from LevelPages each
 * frame.
 */
#include "content/menu/SelectLevelScreen.h"
#include "content/common/Music.h"

#include <string>

#include "content/common/Icons.h"
#include "content/common/UiKit.h"
#include "content/menu/LevelPages.h"
#include "content/menu/MenuLook.h"
#include "level/LevelRules.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icon.h"
#include "platform/ui/PageScroller.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UiFactory.h"
#include "progress/MNGSelectLevel.h"
#include "vocab/Scenes.h"

namespace menucontent {
namespace {
using namespace uikit;

constexpr int kColumns = 6;
constexpr int kRows = 4;
const glm::vec2 kCell{148.0f, 100.0f};
const glm::vec2 kGap{16.0f, 16.0f};

// A level button: the raised tile, the button bound to clickButton (its argument, the
// level, is given by MNGSelectLevel), the number that LevelButton writes, and the marks
// LevelPages shows: a tick on a level cleared, "PLAY" on the current one.
TemplateRef levelButtonTemplate() {
    return makeTemplate(
        {.name = "LevelButton", .build = [](GameObject& root) {
             // Only the size lasts; LevelPages::arrange() overwrites the position.
             root.addComponent<UiRect>().place({0, 0}, {0, 0}, kCell);
             raise(root, style::kSecondary, style::kRadiusChip);
             LevelButton& lb = root.addComponent<LevelButton>();
             // Captures the LevelButton built with this tile, so each button calls its own.
             Button& b = root.addComponent<Button>("clickButton", [ref = Ref<LevelButton>(lb)] {
                 if (LevelButton* l = ref.get()) l->clickButton();
             });
             b.sound = "play";
             lb.text =
                 Ref<Label>(strong(root, "Text", "", kCentre, {0, -4}, {kCell.x - 20, 56}, 44));
             // LevelPages::mark() finds "Check" and "Now" by these names and skips a mark it
             // cannot find, so after a rename here alone the mark would stay hidden with no error.
             // Both start hidden until mark() has compared the tile's level with the current one.
             GameObject& check = box(root, "Check", kTopRight, {-6, 6}, {30, 30});
             check.addComponent<Icon>(&icons::check());
             check.setActive(false);
             Label& now = strong(root, "Now", "PLAY", kBottom, {0, -6}, {kCell.x - 20, 24},
                                 style::kCaption, TextAlign::Center, style::kMarker);
             now.gameObject().setActive(false);
         }});
}

void header(GameObject& safe, LevelPages& pages) {
    iconButton(
        safe, "clickBack", [] { Application::loadScene(scene::kMenuScreen); }, icons::chevronLeft(),
        "BACK", kTopLeft, {0, 0}, {200, 70}, style::kNeutral)
        .sound = "back";
    strong(safe, "Title", "SELECT LEVEL", kTop, {0, 0}, {700, 70}, style::kTitle, TextAlign::Center,
           style::kGold);
    GameObject& chip = box(safe, "Reached", kTopRight, {0, 6}, {190, 58});
    hudSurface(chip, 29);
    icon(chip, "Flag", icons::flag(), kLeft, {10, 0}, {40, 40});
    pages.status = Ref<Label>(strong(chip, "Status", "", kLeft, {56, 0}, {120, 48}, style::kBody,
                                     TextAlign::Left, style::kText));
}

// The arrows at the sides and the dots under the pages.
void pageControls(GameObject& safe, LevelPages& pages, PageScroller& scroller, int pageCount) {
    Ref<PageScroller> ref(scroller);
    // LevelPages::mark() hides the arrow that would lead past the first or last page, which keeps
    // these requests in range.
    Button& prev = iconButton(
        safe, "previousPage",
        [ref] {
            if (PageScroller* s = ref.get()) s->showPage(s->page() - 1);
        },
        icons::chevronLeft(), "", kLeft, {0, 20}, {72, 96}, style::kNeutral);
    Button& next = iconButton(
        safe, "nextPage",
        [ref] {
            if (PageScroller* s = ref.get()) s->showPage(s->page() + 1);
        },
        icons::chevronRight(), "", kRight, {0, 20}, {72, 96}, style::kNeutral);
    pages.previous = Ref<GameObject>(prev.gameObject());
    pages.next = Ref<GameObject>(next.gameObject());
    GameObject& row = box(safe, "Dots", kBottom, {0, -8}, {400, 16});
    // The dots are made once, for the most buttons there can be; LevelPages::mark() then hides
    // those beyond the real page count and centres the rest again.
    for (int i = 0; i < pageCount; ++i) {
        // Centred in the row at 40 apart: three pages give -40, 0 and 40.
        float x = (static_cast<float>(i) - (pageCount - 1) * 0.5f) * 40.0f;
        GameObject& dot = box(row, "Dot" + std::to_string(i), kCentre, {x, 0}, {12, 12});
        Panel& p = panel(dot, style::kTextFaint);
        p.cornerRadius = 6.0f;
        p.raycastTarget = false;
        pages.dots.emplace_back(p);
    }
}
}  // namespace

void buildSelectLevel(Scene& scene) {
    camera(scene, "SelectCamera");
    music::addMenuMusic(scene);
    GameObject& root = canvas(scene, "SelectCanvas");
    backdrop(root);
    GameObject& safe = safeRoot(root, "Safe");

    GameObject& manager = scene.createObject("MNGSelectLevel");
    LevelPages& pages = manager.addComponent<LevelPages>();
    pages.levels = LevelRules::kLastLevel;
    pages.columns = kColumns;
    pages.rows = kRows;
    pages.cellSize = kCell;
    pages.spacing = kGap;
    header(safe, pages);

    GameObject& view = UiFactory::object(safe, "Pages", UiPlace::fill(0, 84, 0, 36));
    PageScroller& scroller = view.addComponent<PageScroller>();
    GameObject& tiles = cover(view, "Tiles");
    GameObject& grid = cover(tiles, "Levels");
    GameObject& locked = cover(tiles, "LockedLevels");
    scroller.content = Ref<GameObject>(tiles);
    pages.pages = Ref<PageScroller>(scroller);
    pages.reached = Ref<GameObject>(grid);
    pages.locked = Ref<GameObject>(locked);
    int perPage = kColumns * kRows;
    // Rounds up, so a partly filled last page has its dot: with 24 a page, 25 buttons need 2.
    pageControls(safe, pages, scroller, (MNGSelectLevel::kMaxButtons + perPage - 1) / perPage);

    uikit::Loading loading = loadingPanel(canvas(scene, "LoadingCanvas", 3));
    MNGSelectLevel& mng = manager.addComponent<MNGSelectLevel>();
    // Must be the object given to pages.reached above: LevelPages counts its children to learn how
    // many levels are reached and where the locked numbers begin.
    mng.canvas = Ref<GameObject>(grid);
    mng.buttonTemplate = levelButtonTemplate();
    mng.loadingScene = Ref<GameObject>(loading.panel);
    mng.slider = Ref<Slider>(*loading.slider);
}
}  // namespace menucontent
