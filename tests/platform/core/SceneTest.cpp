/*
 * Drives a Scene through TestWorld and checks what its objects and components go through: waking,
 * starting, per-frame callbacks, tag searches, activation and destruction. Small probe components
 * append to one shared list of calls, and the tests compare that list with the exact order
 * expected. Creation order is the thread through most of it, governing searches, callbacks and
 * destruction alike. Destroying an object only marks it; it is released at the end of the frame or
 * when its scene closes, and Ref handles are how the tests ask afterwards whether it is gone.
 */
#include "platform/core/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "tests/support/TestWorld.h"

namespace {
// Shared by the tests in this process, so a test that compares it has to clear it first, or it
// would see entries left by an earlier one.
std::vector<std::string> calls;

// Logs each lifecycle callback under its id, which tells several recorders apart in the one list.
struct Recorder : Component {
    std::string id;
    explicit Recorder(std::string i = "r") : id(std::move(i)) {}
    void awake() override { calls.push_back(id + ".awake"); }
    void onEnable() override { calls.push_back(id + ".enable"); }
    void start() override { calls.push_back(id + ".start"); }
    void update() override { calls.push_back(id + ".update"); }
    void lateUpdate() override { calls.push_back(id + ".late"); }
    void fixedUpdate() override { calls.push_back(id + ".fixed"); }
    void onDisable() override { calls.push_back(id + ".disable"); }
    void onDestroy() override { calls.push_back(id + ".destroy"); }
};

struct Setting : Component {
    int value = 0;
    // Copy of value taken at awake. The -1 tells "never woken" apart from "woken with the default
    // 0".
    int seenInAwake = -1;
    void awake() override { seenInAwake = value; }
};
}  // namespace

TEST(Scene, LifecycleRunsInFrameOrder) {
    calls.clear();
    // Building the world already wakes and enables the component; start is left for the first
    // frame.
    TestWorld world([](Scene& s) { s.createObject("o").addComponent<Recorder>(); });
    EXPECT_EQ(calls, (std::vector<std::string>{"r.awake", "r.enable"}));
    calls.clear();
    // A 0.02 s frame holds one physics step, hence a single fixed entry in the list.
    world.frames(1, 0.02f);  // it starts before the frame's physics step reaches it
    EXPECT_EQ(calls, (std::vector<std::string>{"r.start", "r.fixed", "r.update", "r.late"}));
    calls.clear();
    world.frames(1, 0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.fixed", "r.update", "r.late"}));
}

TEST(Scene, AwakeSeesSettingsGivenInTheBuild) {
    // The value is assigned after addComponent returns, so awake must be put off until the build
    // callback has finished for it to read 7.
    TestWorld world([](Scene& s) { s.createObject("o").addComponent<Setting>().value = 7; });
    EXPECT_EQ(world.scene().find("o")->getComponent<Setting>()->seenInAwake, 7);

    // In order: name, tag, layer, local scale, and the callback that adds the components.
    Template t{"Thing", "loot", 9, {2, 3, 4}, [](GameObject& root) {
                   root.addComponent<Setting>().value = 5;
               }};
    // Position and rotation come from the call, scale from the template. The build callback runs
    // before awake, so the 5 it sets is already visible there.
    GameObject& copy = world.scene().instantiate(t, {1, 2, 3}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(copy.name(), "Thing(Clone)");
    EXPECT_EQ(copy.tag(), "loot");
    EXPECT_EQ(copy.layer(), 9);
    EXPECT_EQ(copy.transform().localScale(), glm::vec3(2, 3, 4));
    EXPECT_EQ(copy.transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(copy.getComponent<Setting>()->seenInAwake, 5);
}

TEST(Scene, InstantiateUnderAParentPlacesInWorldSpace) {
    TestWorld world;
    GameObject& parent = world.scene().createObject("parent");
    parent.transform().setPosition({10, 0, 0});
    Template t{"Flash", "Untagged", 0, {1, 1, 1}, {}};
    // The position given is in world space: 11 under a parent at 10 leaves a local x of 1.
    GameObject& c =
        world.scene().instantiate(t, {11, 0, 0}, glm::quat(1, 0, 0, 0), &parent.transform());
    EXPECT_EQ(c.transform().parent(), &parent.transform());
    EXPECT_FLOAT_EQ(c.transform().localPosition().x, 1.0f);
}

TEST(Scene, DestructionTakesEffectAtTheEndOfTheFrame) {
    calls.clear();
    TestWorld world;
    Scene& s = world.scene();
    GameObject& parent = s.createObject("parent");
    GameObject& wall = s.createObject("wall", &parent.transform());
    wall.setTag("LevelPart");
    wall.addComponent<Recorder>("w");
    Ref<GameObject> handle(wall);

    // Only marks the wall. Until the frame ends it can still be retagged, found and reached
    // through its parent.
    s.destroy(wall);
    s.destroy(wall);  // twice is harmless
    wall.setTag("destroy");
    EXPECT_EQ(s.findWithTag("destroy"), &wall);  // still found, still parented
    EXPECT_EQ(wall.transform().parent(), &parent.transform());
    EXPECT_TRUE(handle);

    // The release happens in here. From now on the reference wall is dangling, and only the handle
    // may be asked about the object.
    world.frames(1);
    EXPECT_FALSE(handle);
    EXPECT_EQ(s.findWithTag("destroy"), nullptr);
    EXPECT_EQ(parent.transform().childCount(), 0);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "w.destroy"), calls.end());
}

TEST(Scene, DestroyingAParentTakesItsChildrenAndDelaysUseScaledTime) {
    TestWorld world;
    Scene& s = world.scene();
    GameObject& parent = s.createObject("parent");
    Ref<GameObject> child(s.createObject("child", &parent.transform()));
    // Only the parent is named; the child goes with it in the same end of frame.
    s.destroy(parent);
    world.frames(1);
    EXPECT_FALSE(child);

    Ref<GameObject> effect(s.createObject("effect"));
    // The delay runs on scaled time: 20 frames of 0.02 s make 0.4 s, the frozen 20 add nothing,
    // and 6 more bring it to 0.52 s, past the 0.5 s asked for.
    s.destroy(*effect, 0.5f);
    world.frames(20, 0.02f);  // 0.4 s
    EXPECT_TRUE(effect);
    Time::setTimeScale(0.0f);
    world.frames(20, 0.02f);  // frozen time
    EXPECT_TRUE(effect);
    // The scale is global to Time, not part of this world, so it has to go back to 1 for the
    // countdown to resume.
    Time::setTimeScale(1.0f);
    world.frames(6, 0.02f);
    EXPECT_FALSE(effect);
}

TEST(Scene, FindingSkipsInactiveObjectsAndKeepsCreationOrder) {
    TestWorld world;
    Scene& s = world.scene();
    for (int i = 0; i < 4; ++i) s.createObject("f" + std::to_string(i)).setTag("floor");
    GameObject& panel = s.createObject("panel");
    GameObject& label = s.createObject("label", &panel.transform());
    label.addComponent<Setting>();
    // Leaves f0, f2 and f3 to be found, in that order.
    s.find("f1")->setActive(false);

    auto floors = s.findGameObjectsWithTag("floor");
    ASSERT_EQ(floors.size(), 3u);
    EXPECT_EQ(floors[0]->name(), "f0");
    EXPECT_EQ(floors[1]->name(), "f2");
    EXPECT_EQ(s.findWithTag("floor")->name(), "f0");

    // Switching off the parent hides the label from searches while its own active flag stays true.
    // Passing true to the type searches includes inactive objects.
    panel.setActive(false);
    EXPECT_FALSE(label.activeInHierarchy());
    EXPECT_TRUE(label.activeSelf());
    EXPECT_EQ(s.find("label"), nullptr);
    EXPECT_EQ(s.findObjectOfType<Setting>(), nullptr);
    EXPECT_NE(s.findObjectOfType<Setting>(true), nullptr);
    EXPECT_EQ(panel.getComponentInChildren<Setting>(true), label.getComponent<Setting>());
}

TEST(Scene, DeactivationStopsCallbacksAndReactivationResumesThem) {
    calls.clear();
    TestWorld world([](Scene& s) {
        GameObject& o = s.createObject("o");
        // Switched off before the component is added, so there is no moment at which it could be
        // woken.
        o.setActive(false);
        o.addComponent<Recorder>();
    });
    EXPECT_TRUE(calls.empty());  // inactive objects are not woken
    world.frames(1);
    EXPECT_TRUE(calls.empty());
    // Reached through the object list because find() skips inactive objects.
    world.scene().objects()[0]->setActive(true);
    world.frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.awake", "r.enable", "r.start", "r.fixed",
                                               "r.update", "r.late"}));
    calls.clear();
    // onDisable is called from within setActive; no frame is needed for it to appear.
    world.scene().objects()[0]->setActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.disable"}));
}

namespace {
std::vector<std::string> names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> out;
    for (const GameObject* o : objects) out.push_back(o->name());
    return out;
}

// Destroys another object from its own onDestroy.
struct Chain : Component {
    // May be left unset, which ends the chain.
    Ref<GameObject> next;
    void onDestroy() override {
        // Logged before the next object is marked, so the list shows the order in which the
        // onDestroy calls began.
        calls.push_back(gameObject().name() + ".destroy");
        if (GameObject* n = next.get()) destroy(*n);
    }
};

// Adds a Recorder to another object from its update, once.
struct Adder : Component {
    Ref<GameObject> target;
    void update() override {
        calls.push_back("adder.update");
        // The recorder takes the target's name as its id, so its entries show which object they
        // belong to.
        if (GameObject* t = target.get()) t->addComponent<Recorder>(t->name());
        // Clearing the target makes the addition happen once, while update itself goes on logging
        // every frame.
        target.reset();
    }
};
}  // namespace

// Retagging and destroying reorder nothing: finding by tag still answers in creation order.
TEST(Scene, FindingByTagKeepsCreationOrderThroughRetagsAndDestruction) {
    TestWorld world;
    Scene& s = world.scene();
    for (const char* n : {"a", "b", "c", "d", "e"}) s.createObject(n).setTag("t");
    // Leaves the tag and comes back to it: b must return to its place before c, not to the end of
    // the list.
    s.find("b")->setTag("u");
    s.find("b")->setTag("t");
    s.find("a")->setTag("u");
    EXPECT_EQ(names(s.findGameObjectsWithTag("t")), (std::vector<std::string>{"b", "c", "d", "e"}));
    // Only marked, so c is still listed until the frame below has run.
    s.destroy(*s.find("c"));
    EXPECT_EQ(names(s.findGameObjectsWithTag("t")), (std::vector<std::string>{"b", "c", "d", "e"}));
    world.frames(1);
    EXPECT_EQ(names(s.findGameObjectsWithTag("t")), (std::vector<std::string>{"b", "d", "e"}));
    s.find("e")->setTag("u");
    // The last to receive the tag but the first created, so a is the one found.
    s.find("a")->setTag("t");
    EXPECT_EQ(s.findWithTag("t")->name(), "a");
    EXPECT_EQ(names(s.findGameObjectsWithTag("u")), (std::vector<std::string>{"e"}));
    EXPECT_TRUE(s.findGameObjectsWithTag("none").empty());
}

// A component added later to an older object runs, from its first frame on, in that object's
// place in creation order, not at the end; objects whose components need no per-frame call
// are skipped without a trace.
TEST(Scene, ComponentsAddedLaterRunInTheirObjectsCreationOrder) {
    calls.clear();
    TestWorld world;
    Scene& s = world.scene();
    GameObject& older = s.createObject("older");
    s.createObject("quiet").addComponent<Setting>();
    // The adder is created after its target, so a component it adds belongs ahead of it in the
    // running order.
    s.createObject("adder").addComponent<Adder>().target = Ref<GameObject>(older);
    world.frames(1);
    // The new component is woken and enabled during the adder's update, but gets neither start nor
    // lateUpdate in that frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"adder.update", "older.awake", "older.enable"}));
    calls.clear();
    world.frames(1);
    // Start comes before the physics step, and older updates ahead of the adder although its
    // component was added later.
    EXPECT_EQ(calls, (std::vector<std::string>{"older.start", "older.fixed", "older.update",
                                               "adder.update", "older.late"}));
    calls.clear();
    world.frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"older.fixed", "older.update", "adder.update",
                                               "older.late"}));
}

// Objects destroyed from an onDestroy go in the same end of frame: one later in creation
// order in the same pass, one earlier in the next; each parent loses exactly its children.
TEST(Scene, DestructionFromOnDestroyReleasesEveryoneInCreationOrder) {
    calls.clear();
    TestWorld world;
    Scene& s = world.scene();
    GameObject& root = s.createObject("root");
    GameObject& first = s.createObject("first", &root.transform());
    s.createObject("keep", &root.transform());
    GameObject& middle = s.createObject("middle", &root.transform());
    GameObject& last = s.createObject("last", &root.transform());
    // Has no next, so the chain stops here: middle marks last, last marks first, and first marks
    // nothing.
    first.addComponent<Chain>();
    middle.addComponent<Chain>().next = Ref<GameObject>(last);
    last.addComponent<Chain>().next = Ref<GameObject>(first);
    // Handles taken beforehand, because the plain references no longer point at live objects after
    // the frame.
    Ref<GameObject> a(first), b(middle), c(last);
    s.destroy(middle);
    world.frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"middle.destroy", "last.destroy", "first.destroy"}));
    EXPECT_FALSE(a || b || c);
    ASSERT_EQ(root.transform().childCount(), 1);
    EXPECT_EQ(root.transform().child(0).gameObject().name(), "keep");
    EXPECT_EQ(names(s.rootObjects()), (std::vector<std::string>{"root"}));
    // Root and keep are what remains.
    EXPECT_EQ(s.objects().size(), 2u);
}

// Notes its object's destruction and what it still sees then: its parent and an object
// created before it.
struct Witness : Component {
    Ref<GameObject> other;
    void onDestroy() override {
        Transform* parent = transform().parent();
        // A missing parent or a released other prints as "-", so an object torn down too early
        // would change the text compared below.
        calls.push_back(gameObject().name() +
                        ".destroy parent=" + (parent ? parent->gameObject().name() : "-") +
                        " other=" + (other ? other->name() : "-"));
        if (GameObject* o = other.get()) destroy(*o);  // already going: harmless
    }
};

// Closing a scene destroys each object once, in creation order (a child created after another
// root comes after it), one already marked that frame included; every onDestroy runs while
// the others are still whole.
TEST(Scene, ClosingDestroysEveryObjectOnceInCreationOrderWithTheOthersWhole) {
    calls.clear();
    TestWorld world;
    // Has no build callback, so the new scene starts without objects and the final check can
    // expect an empty list.
    world.engine().scenes().registerScene("Next", -1, {});
    Scene& s = world.scene();
    // Created in the order a, c, b, d, while walking the tree would give a, b, d, c; the expected
    // list can therefore only come from creation order.
    GameObject& a = s.createObject("a");
    GameObject& c = s.createObject("c");
    GameObject& b = s.createObject("b", &a.transform());
    GameObject& d = s.createObject("d", &b.transform());
    for (GameObject* o : {&a, &c, &b, &d}) o->addComponent<Witness>().other = Ref<GameObject>(a);
    // Points d at c, which is marked and gets its onDestroy earlier, to show that c can still be
    // read after its own callback.
    d.getComponent<Witness>()->other = Ref<GameObject>(c);
    Ref<GameObject> handle(d);
    s.destroy(c);  // marked, not yet released
    // No frame runs here: openNow closes the old scene itself, and all the onDestroy calls have
    // been made when it returns.
    world.engine().scenes().openNow("Next");
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "a.destroy parent=- other=a", "c.destroy parent=- other=a",
                         "b.destroy parent=a other=a", "d.destroy parent=b other=c"}));
    EXPECT_FALSE(handle);
    EXPECT_TRUE(world.scene().objects().empty());
}

// When every object goes in one frame, the scene's lists are emptied whole; the objects made
// afterwards are found, retagged and released as before.
TEST(Scene, ObjectsMadeAfterEveryObjectWentAreFoundByTag) {
    TestWorld world;
    Scene& s = world.scene();
    for (const char* n : {"a", "b", "c"}) s.createObject(n).setTag("t");
    // Destroying only marks, so the pointers being walked stay valid throughout the loop.
    for (GameObject* o : s.findGameObjectsWithTag("t")) s.destroy(*o);
    world.frames(1);
    ASSERT_TRUE(s.objects().empty());
    EXPECT_EQ(s.findWithTag("t"), nullptr);
    // New objects go into the emptied lists, where creation order, retagging and release must work
    // as they did the first time.
    GameObject& x = s.createObject("x");
    x.setTag("t");
    s.createObject("y").setTag("t");
    s.createObject("z").setTag("t");
    EXPECT_EQ(names(s.findGameObjectsWithTag("t")), (std::vector<std::string>{"x", "y", "z"}));
    x.setTag("u");
    EXPECT_EQ(names(s.findGameObjectsWithTag("u")), (std::vector<std::string>{"x"}));
    // With y released and x moved to "u", z alone keeps "t", while x and z both remain as roots.
    s.destroy(*s.find("y"));
    world.frames(1);
    EXPECT_EQ(names(s.findGameObjectsWithTag("t")), (std::vector<std::string>{"z"}));
    EXPECT_EQ(names(s.rootObjects()), (std::vector<std::string>{"x", "z"}));
}

TEST(Layers, NamedTableAndMasks) {
    EXPECT_EQ(Layers::fromName("Ignore Raycast"), 2);
    Layers::setName(12, "Walls");
    EXPECT_EQ(Layers::fromName("Walls"), 12);
    // Layer 2 is left out of the default raycast mask, while a layer named at run time, such as
    // 12, is in it.
    EXPECT_EQ(Layers::kDefaultRaycastMask & Layers::mask(2), 0u);
    EXPECT_NE(Layers::kDefaultRaycastMask & Layers::mask(12), 0u);
    // An unknown name gives -1, which is no layer index, so a caller must check it before building
    // a mask from it.
    EXPECT_EQ(Layers::fromName("nothing"), -1);
}
