#pragma once
// Procedural textures the interface draws with.
#include "platform/core/Image.h"

class Shapes {
public:
    // A white disc with a one-pixel soft edge on a transparent square (128 x 128).
    static const Image& disc();
    // A white ring, 15% of the radius thick, on a transparent square (128 x 128).
    static const Image& ring();
    // A soft white glow: opaque at the centre, fading smoothly to nothing at the edge of the
    // inscribed circle (64 x 64; stretch it over a backdrop).
    static const Image& glow();
};
