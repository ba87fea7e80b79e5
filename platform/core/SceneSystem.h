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
};
