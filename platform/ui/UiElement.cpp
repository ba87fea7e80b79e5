/*
 * Asks UiRect for the object's rect on each call, storing nothing.
 */
#include "platform/ui/UiElement.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UiRect.h"

ScreenRect UiElement::screenRect() const {
    return UiRect::rectOf(gameObject());
}
