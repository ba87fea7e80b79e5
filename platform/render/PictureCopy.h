#pragma once
// The program that lays a kept picture over the viewport pixel for pixel (kPictureVertex
// with kPictureFragment), built when first asked for and shared by a renderer's kept
// pictures, so it is compiled once. Requires a current GL
// context.
#include <memory>

#include "platform/render/GlProgram.h"

class PictureCopy {
public:
    GlProgram& program();

private:
    std::unique_ptr<GlProgram> program_;
};
