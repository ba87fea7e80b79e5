#pragma once
// A named recipe that builds an object tree: the root's name, tag, layer and scale are
// readable without building it; build adds the components (with their settings) and the
// children. Scene::instantiate makes a copy named name + "(Clone)".
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

class GameObject;

struct Template {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    glm::vec3 scale{1.0f};
    std::function<void(GameObject& root)> build;
};

using TemplateRef = std::shared_ptr<const Template>;

inline TemplateRef makeTemplate(Template t) {
    return std::make_shared<const Template>(std::move(t));
}
