# Precompiled headers: the standard, glm and platform headers nearly every source includes are
# parsed once per group of targets with the same flags instead of once per source.
#   platform_core's: the standard library and glm, reused by every platform library;
#   game_player's: those plus the platform's most used headers, reused by the game's folders,
#     the scenes, the app and the benchmarks;
#   test_support's (tests/CMakeLists.txt): game_player's plus GoogleTest, reused by the tests.
# MAZE_PCH=OFF builds without them (a source that leans on them without including what it
# uses then fails, which a build without them shows).
set(MAZE_PCH_STD
  <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional> <string>
  <string_view> <unordered_map> <utility> <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

set(MAZE_PCH_PLATFORM
  platform/core/Component.h platform/core/Engine.h platform/core/GameObject.h
  platform/core/Log.h platform/core/Random.h platform/core/Ref.h platform/core/Scene.h
  platform/core/StateReport.h platform/core/Template.h platform/core/Time.h
  platform/core/Transform.h
  platform/anim/Animator.h platform/audio/AudioSource.h platform/input/Input.h
  platform/physics/BoxCollider.h platform/physics/CapsuleCollider.h
  platform/physics/Rigidbody.h platform/render/Camera.h platform/store/Prefs.h
  platform/ui/Button.h platform/ui/Joystick.h platform/ui/Label.h platform/ui/Slider.h
  platform/ui/UiImage.h)
list(TRANSFORM MAZE_PCH_PLATFORM PREPEND "${CMAKE_SOURCE_DIR}/")

# maze_reuse_pch(FROM target...): the targets use FROM's precompiled headers.
function(maze_reuse_pch from)
  foreach(t ${ARGN})
    get_target_property(type ${t} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      target_precompile_headers(${t} REUSE_FROM ${from})
    endif()
  endforeach()
endfunction()

target_precompile_headers(platform_core PRIVATE ${MAZE_PCH_STD})
maze_reuse_pch(platform_core platform_store platform_physics platform_nav platform_input
  platform_audio platform_anim platform_render platform_ui)

target_precompile_headers(game_player PRIVATE ${MAZE_PCH_STD} ${MAZE_PCH_PLATFORM})
maze_reuse_pch(game_player game_level game_enemies game_weapons game_progress game_fps
  game_content game_app)
