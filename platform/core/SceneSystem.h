#pragma once
// A per-scene engine service (the physics world, the navigation crowd). Created on first
// use through Scene::system<T>(), destroyed after the scene's objects.
class Scene;

class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // One physics step of Time::kFixedStep, after the components' fixedUpdate.
    virtual void physicsStep(float /*dt*/) {}
    // Every frame, after the components' update.
    virtual void frameUpdate(float /*dt*/) {}
    // Around destroying every object at once (the scene closing): what only matters while
    // objects stay may be dropped in one go first instead of one object at a time.
    virtual void releasingAll(bool /*started*/) {}
};
