# The browser build (Emscripten, WebGL 2). The libraries come from MAZE_WEB_LIBS, the prefix
# setup/web/libs.sh builds from Debian's source packages; GLM and stb headers from their
# Debian packages; navigation from the page's WebAssembly module through platform/nav/web.
if(NOT MAZE_WEB_LIBS)
  message(FATAL_ERROR "the browser build needs -DMAZE_WEB_LIBS=<prefix of setup/web/libs.sh>")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${MAZE_WEB_LIBS})
list(APPEND CMAKE_PREFIX_PATH ${MAZE_WEB_LIBS})

# Not the config Emscripten ships, which asks for its own SDL port (a download).
find_package(SDL2 CONFIG REQUIRED PATHS ${MAZE_WEB_LIBS}/lib/cmake/SDL2 NO_DEFAULT_PATH)
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 INTERFACE IMPORTED)
  target_link_libraries(SDL2::SDL2 INTERFACE SDL2::SDL2-static)
endif()

add_library(SQLite::SQLite3 INTERFACE IMPORTED)
target_include_directories(SQLite::SQLite3 INTERFACE ${MAZE_WEB_LIBS}/include)
target_link_libraries(SQLite::SQLite3 INTERFACE ${MAZE_WEB_LIBS}/lib/libsqlite3.a)

add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_include_directories(PkgConfig::BULLET INTERFACE ${MAZE_WEB_LIBS}/include/bullet)
target_link_libraries(PkgConfig::BULLET INTERFACE ${MAZE_WEB_LIBS}/lib/libBulletDynamics.a
  ${MAZE_WEB_LIBS}/lib/libBulletCollision.a ${MAZE_WEB_LIBS}/lib/libLinearMath.a)

# Only the host's header folders named here are seen: /usr/include itself holds the host's
# C library, which must never come before Emscripten's.
set(MAZE_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${MAZE_HOST_HEADERS})
file(CREATE_LINK /usr/include/glm ${MAZE_HOST_HEADERS}/glm SYMBOLIC)
file(CREATE_LINK /usr/include/stb ${MAZE_HOST_HEADERS}/stb SYMBOLIC)
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm INTERFACE ${MAZE_HOST_HEADERS})
add_library(stb::stb INTERFACE IMPORTED)
target_include_directories(stb::stb INTERFACE ${MAZE_HOST_HEADERS}/stb)
target_link_libraries(stb::stb INTERFACE ${MAZE_WEB_LIBS}/lib/libstb.a)

# WebGL 2 is OpenGL ES 3.0; EGL is not used.
add_library(OpenGL::GLES3 INTERFACE IMPORTED)
target_link_options(OpenGL::GLES3 INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
add_library(OpenGL::EGL INTERFACE IMPORTED)
add_library(Threads::Threads INTERFACE IMPORTED)
add_library(Recast::Recast INTERFACE IMPORTED)

# The C++ library's missing pieces (<coroutine>, std::bit_cast), before its own headers.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/platform/web/compat)
