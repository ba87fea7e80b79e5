# The game for the page: maze.js, maze.wasm and maze.data (the font), started by
# web/index.html once the save is read back from the browser's storage and the navigation
# module is loaded. web.sh copies them with the page into build/web/.
maze_module(platform_web platform/web DEPS platform_core)
add_executable(maze web/WebMain.cpp)
target_link_libraries(maze PRIVATE game_app platform_web)
set(MAZE_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
# SDL's browser code calls helpers that Emscripten's own SDL port would have pulled in; the
# list goes through a file, as the build tool would take its dollar signs for its own.
file(WRITE ${CMAKE_BINARY_DIR}/library-funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]")
target_link_options(maze PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=33554432
  -sINVOKE_RUN=0
  -sEXIT_RUNTIME=0
  -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=[\"callMain\",\"FS\",\"IDBFS\",\"ccall\"]"
  "-sEXPORTED_FUNCTIONS=[\"_main\",\"_maze_set_background\",\"_maze_back\",\"_maze_report\"]"
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library-funcs.json
  --preload-file ${MAZE_FONT}@${MAZE_FONT})

# The browser tests' navigation probe (tests/web/nav), built beside the game but not part of
# its folder: web.sh puts it in build/web-probe.
add_executable(nav_probe EXCLUDE_FROM_ALL tests/web/nav/NavProbeWeb.cpp tests/web/nav/NavProbe.cpp)
target_include_directories(nav_probe PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(nav_probe PRIVATE platform_nav)
target_link_options(nav_probe PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  "-sEXPORTED_RUNTIME_METHODS=[\"ccall\"]"
  "-sEXPORTED_FUNCTIONS=[\"_main\",\"_nav_probe_run\"]")
