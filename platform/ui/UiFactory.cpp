/*
 * Builds interface objects from a UiPlace. The object method is the common step: it creates the
 * child and lays out its UiRect, and the other element builders add their component to what it
 * returns. The canvas method stands apart, making an object with no parent given and adding no
 * UiRect.
 */
#include "platform/ui/UiFactory.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

Canvas& UiFactory::canvas(Scene& scene, std::string name) {
    return scene.createObject(std::move(name)).addComponent<Canvas>();
}

GameObject& UiFactory::object(GameObject& parent, std::string name, const UiPlace& place) {
    GameObject& o = parent.scene().createObject(std::move(name), &parent.transform());
    UiRect& r = o.addComponent<UiRect>();
    // The two ways exclude each other: a stretched place ignores anchor, position and size, and an
    // anchored one ignores margins.
    if (place.stretch) {
        r.stretch(place.margins.x, place.margins.y, place.margins.z, place.margins.w);
    } else {
        r.place(place.anchor, place.position, place.size);
    }
    return o;
}

Panel& UiFactory::panel(GameObject& parent, std::string name, const UiPlace& place,
                        glm::vec4 color) {
    Panel& p = object(parent, std::move(name), place).addComponent<Panel>();
    p.color = color;
    return p;
}

Label& UiFactory::label(GameObject& parent, std::string name, const UiPlace& place,
                        std::string text, float fontSize, TextAlign align) {
    Label& l = object(parent, std::move(name), place).addComponent<Label>();
    l.text = std::move(text);
    l.fontSize = fontSize;
    l.align = align;
    return l;
}

UiImage& UiFactory::image(GameObject& parent, std::string name, const UiPlace& place,
                          glm::vec4 color, const Image* texture) {
    UiImage& i = object(parent, std::move(name), place).addComponent<UiImage>();
    i.color = color;
    i.image = texture;
    return i;
}

Slider& UiFactory::slider(GameObject& parent, std::string name, const UiPlace& place) {
    return object(parent, std::move(name), place).addComponent<Slider>();
}

Button& UiFactory::button(GameObject& parent, std::string name, const UiPlace& place,
                          std::string operation, std::function<void()> onClick, std::string caption,
                          std::optional<int> argument, glm::vec4 color) {
    GameObject& o = object(parent, std::move(name), place);
    // The order sets what is drawn on top: the panel comes first, then the button on the same
    // object, then the caption, which is a child.
    o.addComponent<Panel>().color = color;
    Button& b = o.addComponent<Button>(std::move(operation), std::move(onClick), argument);
    // An empty caption creates no child at all, so code that looks for "Text" must allow for its
    // absence.
    if (!caption.empty()) {
        // The caption is half the button's height, up to 36: a height of 50 gives 25, and 100
        // gives 36. A stretched button's height is not known here, so it takes 36 outright.
        label(o, "Text", UiPlace::fill(), std::move(caption),
              place.stretch ? 36.0f : std::min(place.size.y * 0.5f, 36.0f));
    }
    return b;
}

Joystick& UiFactory::joystick(GameObject& parent, std::string name, const UiPlace& place) {
    return object(parent, std::move(name), place).addComponent<Joystick>();
}
