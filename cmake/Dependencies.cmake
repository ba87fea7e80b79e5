# Every library comes from Debian's packages (see setup/packages.txt).
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/Web.cmake)
  return()
endif()
find_package(Threads REQUIRED)
# mimalloc (libmimalloc-dev) takes over malloc and operator new for the whole process, the
# graphics driver's threads included, when its shared library is linked: a closing scene's
# many small objects are freed in time proportional to their number, where the C library's
# allocator merges free chunks across a heap spread over far more pages than the caches hold.
set(MAZE_ALLOCATOR "")
if(MAZE_MIMALLOC)
  find_package(mimalloc 2.0 CONFIG REQUIRED)
  set(MAZE_ALLOCATOR mimalloc)
  add_compile_definitions(MAZE_MIMALLOC)
endif()
find_package(SDL2 CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(PkgConfig REQUIRED)
# Debian's Bullet CMake config is broken; pkg-config works.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

find_package(OpenGL REQUIRED COMPONENTS EGL)
if(NOT TARGET OpenGL::GLES3)
  find_library(GLESV2_LIBRARY NAMES GLESv2 REQUIRED)
  add_library(OpenGL::GLES3 UNKNOWN IMPORTED)
  set_target_properties(OpenGL::GLES3 PROPERTIES IMPORTED_LOCATION ${GLESV2_LIBRARY})
endif()

# Recast/Detour has no pkg-config file on Debian.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
add_library(Recast::Recast INTERFACE IMPORTED)
target_include_directories(Recast::Recast INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(Recast::Recast INTERFACE ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY})

# libstb-dev ships the implementations in libstb; define no STB_*_IMPLEMENTATION.
find_path(STB_INCLUDE_DIR stb_truetype.h PATH_SUFFIXES stb REQUIRED)
find_library(STB_LIBRARY stb REQUIRED)
add_library(stb::stb INTERFACE IMPORTED)
target_include_directories(stb::stb INTERFACE ${STB_INCLUDE_DIR})
target_link_libraries(stb::stb INTERFACE ${STB_LIBRARY})

find_package(GTest)
find_package(benchmark)
