#pragma once
// Base of the pickups: when a collider tagged "Player" enters the pickup's trigger, it
// pays out once (take) and removes its own object.
#include "platform/core/Component.h"

class Pickup : public Component {
public:
    void onTriggerEnter(Collider& other) override;

protected:
    virtual void take() = 0;
};
