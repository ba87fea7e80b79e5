#pragma once
// A target in the range that shows it was hit (see HitFlinch: it flashes and is knocked
// over away from the shot) and counts the hits.
#include "visuals/HitFlinch.h"

class TargetDummy : public HitFlinch {
public:
    void hit(const glm::vec3& direction) override {
        ++hits_;
        HitFlinch::hit(direction);
    }
    int hits() const { return hits_; }

private:
    int hits_ = 0;
};
