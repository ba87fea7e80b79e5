#pragma once
// The restore confirmation's line of what the player holds ("You have" and the diamonds'
// chip), in the band the refusal's message takes when the diamonds are short: the line shows
// while the message is empty and gives way to it.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Label;

class RestoreBalance : public Component {
public:
    Ref<Label> message;   // the refusal's line
    Ref<GameObject> row;  // the held line
    Ref<Label> count;     // the diamonds held

    void update() override;
};
