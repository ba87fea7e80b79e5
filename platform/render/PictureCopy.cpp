/*
 * The reference handed out stays good for as long as the PictureCopy that built the program.
 */
#include "platform/render/PictureCopy.h"

#include "platform/render/Shaders.h"

GlProgram& PictureCopy::program() {
    if (!program_) {
        program_ = std::make_unique<GlProgram>("picture copy", shaders::kPictureVertex,
                                               shaders::kPictureFragment);
    }
    return *program_;
}
