/*
 * Forwards game events to optional functions on the page's Module object; a hook the page has not
 * defined makes its call do nothing. The restored-context call works on Emscripten's own GL state
 * instead.
 */
#include "platform/web/Page.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, maze_page_persist, (), { if (Module.mazePersist) Module.mazePersist(); });
EM_JS(void, maze_page_frame, (double workMs), { if (Module.mazeFrame) Module.mazeFrame(workMs); });
EM_JS(void, maze_page_finished, (int status), { if (Module.mazeFinished) Module.mazeFinished(status); });
EM_JS(void, maze_page_gl_restored, (), {
    var context = GL.currentContext;
    if (!context) return;
    context.initExtensionsDone = false;
    GL.initExtensions(context);
});
// clang-format on

namespace page {
void persistSave() {
    maze_page_persist();
}

void frameDone(double workMs) {
    maze_page_frame(workMs);
}

void contextRestored() {
    maze_page_gl_restored();
}

void finished(int status) {
    maze_page_finished(status);
}
}  // namespace page
