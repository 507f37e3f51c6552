# A module is one folder of src/: an object library, so that components which only data mentions
# are still linked. Modules join a group, and programs link whole groups:
#
#   base          data, maths, text and sockets; all that the server needs
#   headless      the platform as game rules see it
#   presentation  picture, sound and the window
#   serving       the stand-in backend
#   game          the game's rules and their wiring
foreach(group base headless presentation serving game)
    add_library(group_${group} INTERFACE)
endforeach()
target_link_libraries(group_base INTERFACE fmt::fmt Threads::Threads)
target_link_libraries(group_headless INTERFACE group_base)
target_link_libraries(group_presentation INTERFACE group_headless)
target_link_libraries(group_serving INTERFACE group_base)
target_link_libraries(group_game INTERFACE group_presentation group_serving)

# The standard library, glm and fmt are parsed once for each level of optimisation.
set(common_headers <algorithm> <array> <cmath> <concepts> <coroutine> <cstdint> <functional> <map> <memory>
    <optional> <set> <span> <stdexcept> <string> <string_view> <unordered_map> <utility> <vector>
    <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")
foreach(kind platform game test)
    add_library(headers_${kind} OBJECT ${PROJECT_BINARY_DIR}/empty.cpp)
    target_compile_options(headers_${kind} PRIVATE ${OPTIMISE_${kind}})
    target_link_libraries(headers_${kind} PRIVATE fmt::fmt)
    target_precompile_headers(headers_${kind} PRIVATE ${common_headers})
endforeach()
target_link_libraries(headers_test PRIVATE GTest::gtest)
target_precompile_headers(headers_test PRIVATE <gtest/gtest.h>)

# Compiles a target as platform, game or test code.
function(hearthwall_compile_as target kind)
    target_compile_options(${target} PRIVATE ${OPTIMISE_${kind}})
    target_link_libraries(${target} PRIVATE fmt::fmt)
    target_precompile_headers(${target} REUSE_FROM headers_${kind})
endfunction()

# Makes the calling folder a module of `group`, from all its sources but those of programs (*_main.cpp).
function(hearthwall_module group)
    cmake_parse_arguments(module "" "" "LIBRARIES" ${ARGN})
    get_filename_component(name ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    list(FILTER sources EXCLUDE REGEX "_main\\.cpp$")
    add_library(${name} OBJECT ${sources} ${PROJECT_BINARY_DIR}/empty.cpp)
    if(group STREQUAL "game")
        hearthwall_compile_as(${name} game)
    else()
        hearthwall_compile_as(${name} platform)
    endif()
    target_link_libraries(${name} PRIVATE ${module_LIBRARIES})
    target_sources(group_${group} INTERFACE $<TARGET_OBJECTS:${name}>)
    foreach(library IN LISTS module_LIBRARIES)
        target_link_libraries(group_${group} INTERFACE $<LINK_ONLY:${library}>)
    endforeach()
endfunction()
