# Third-party libraries, all from Debian packages (see scripts/packages.txt).
find_package(PkgConfig REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(fmt REQUIRED)
find_package(CLI11 REQUIRED)
find_package(Bullet REQUIRED)
find_package(SDL2 REQUIRED)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

# Bullet's CMake package exports variables, not targets.
add_library(horde_bullet INTERFACE)
target_include_directories(horde_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(horde_bullet INTERFACE BulletDynamics BulletCollision LinearMath)

# Recast/Detour ships no CMake or pkg-config files: headers under recastnavigation/, libraries by name.
add_library(horde_recast INTERFACE)
target_include_directories(horde_recast SYSTEM INTERFACE /usr/include/recastnavigation)
target_link_libraries(horde_recast INTERFACE Recast Detour DetourCrowd)
