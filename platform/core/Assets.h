#pragma once
// Templates and images registered by asset path ("Weap_Icons/AK_img"), for loading by path.
// Content registers them at start-up; lookups of a path never registered return null.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Image.h"
#include "platform/core/Template.h"

class Assets {
public:
    static void registerTemplate(std::string path, TemplateRef templ);
    static void registerImage(std::string path, std::shared_ptr<const Image> image);
    static TemplateRef loadTemplate(std::string_view path);
    static std::shared_ptr<const Image> loadImage(std::string_view path);
    static void clear();
};
