set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE Release CACHE STRING "Release, or Debug for the quickest rebuilds" FORCE)
endif()
# Optimisation is chosen per kind of code: the platform does the heavy lifting and is always
# optimised, while a Debug build leaves the game's rules plain so that they compile in a blink.
set(CMAKE_CXX_FLAGS_RELEASE "")
set(CMAKE_CXX_FLAGS_DEBUG "-g1")
set(OPTIMISE_platform -O2)
set(OPTIMISE_game $<IF:$<CONFIG:Debug>,-O0,-O2>)
set(OPTIMISE_test -O0)

# Repeated float sums decide step counts in the rules, so no fused multiply-add.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-ffp-contract=off -Wall -Wextra -Werror -Wno-missing-field-initializers)
    # g++ 12 reports these inside the standard library's own string and vector code.
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-array-bounds -Wno-stringop-overflow
                        -Wno-stringop-overread)
else()
    # The game is built by g++ alone, and held to its warnings; clang builds only the fuzz targets.
    add_compile_options(-ffp-contract=off -Wall -Wextra -Wno-missing-field-initializers)
endif()
add_compile_definitions(GLM_FORCE_CTOR_INIT)  # vectors start at zero, rotations at none
include_directories(${PROJECT_SOURCE_DIR}/src)

if(HEARTHWALL_SANITIZE)
    set(OPTIMISE_platform -O1)
    set(OPTIMISE_game -O0)
    add_compile_options(-g1 -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

if(HEARTHWALL_FUZZ)
    # Every module that a fuzz target links is instrumented for libFuzzer's coverage and checked by the sanitizers.
    set(OPTIMISE_platform -O1)
    set(OPTIMISE_game -O1)
    set(OPTIMISE_test -O1)
    if(HEARTHWALL_FUZZ_COVERAGE)
        # For counting which edges the corpus reaches, without the sanitizers: see `fuzz` in ./run.
        add_compile_options(-g1 -fsanitize=fuzzer-no-link -fprofile-instr-generate -fcoverage-mapping)
        add_link_options(-fprofile-instr-generate)
    else()
        add_compile_options(-g1 -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                            -fno-omit-frame-pointer)
        add_link_options(-fsanitize=address,undefined)
    endif()
endif()

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
        CCACHE_INODECACHE=1 CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()
find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()
