find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)
find_package(GTest REQUIRED)

pkg_check_modules(Sdl REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SdlTtf REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SdlImage REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SdlMixer REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(Gles REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(Secret REQUIRED IMPORTED_TARGET libsecret-1)

add_library(BulletCollisionOnly INTERFACE)
target_include_directories(BulletCollisionOnly SYSTEM INTERFACE /usr/include/bullet)
target_link_libraries(BulletCollisionOnly INTERFACE BulletCollision LinearMath)

add_library(RecastNavigation INTERFACE)
target_include_directories(RecastNavigation SYSTEM INTERFACE /usr/include/recastnavigation)
target_link_libraries(RecastNavigation INTERFACE Recast Detour DetourCrowd)

# These flags do nothing on today's glibc, but would keep a module from using the precompiled headers.
foreach(library Sdl SdlTtf SdlImage SdlMixer Secret)
    set_property(TARGET PkgConfig::${library} PROPERTY INTERFACE_COMPILE_OPTIONS "")
endforeach()
