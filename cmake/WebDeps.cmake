# The libraries of the browser build, as the desktop build's target names. scripts/web builds
# them once from Debian's source packages into ZAN_WEB_PREFIX.
if(NOT ZAN_WEB_PREFIX OR NOT EXISTS "${ZAN_WEB_PREFIX}/lib/libsqlite3.a")
  message(FATAL_ERROR "The web build needs the libraries built by scripts/web (ZAN_WEB_PREFIX=${ZAN_WEB_PREFIX})")
endif()
list(APPEND CMAKE_PREFIX_PATH "${ZAN_WEB_PREFIX}")
list(APPEND CMAKE_FIND_ROOT_PATH "${ZAN_WEB_PREFIX}")

set(ZAN_WEB_SHIMS ${CMAKE_SOURCE_DIR}/engine/backend/web/include)
# The toolchain's libc++ has coroutines only as <experimental/coroutine>; the shim maps them.
include_directories(SYSTEM ${ZAN_WEB_SHIMS})
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
# The page runs on one thread: no helper threads are started (engine/services/Threads.h).
add_compile_definitions(ZAN_NO_THREADS)
add_link_options(-fexceptions)

# Emscripten carries a config of its own SDL port (which it would download): not that one.
find_package(SDL2 CONFIG REQUIRED PATHS "${ZAN_WEB_PREFIX}/lib/cmake/SDL2" NO_DEFAULT_PATH)
# The static SDL's config names it SDL2::SDL2-static behind an alias, which hides its include
# folders from get_target_property; a plain imported target of the desktop's name has them.
get_target_property(_sdl_lib SDL2::SDL2-static IMPORTED_LOCATION_RELEASE)
get_target_property(_sdl_inc SDL2::SDL2-static INTERFACE_INCLUDE_DIRECTORIES)
add_library(zan_sdl2 STATIC IMPORTED)
set_target_properties(zan_sdl2 PROPERTIES IMPORTED_LOCATION "${_sdl_lib}" INTERFACE_INCLUDE_DIRECTORIES "${_sdl_inc}")
find_package(Bullet MODULE REQUIRED)
find_package(pugixml CONFIG REQUIRED PATHS "${ZAN_WEB_PREFIX}/lib/cmake/pugixml" NO_DEFAULT_PATH)

add_library(bullet_iface INTERFACE)
target_include_directories(bullet_iface SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(bullet_iface INTERFACE ${BULLET_LIBRARIES})

add_library(OpenAL::OpenAL INTERFACE IMPORTED)
set_target_properties(OpenAL::OpenAL PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ZAN_WEB_PREFIX}/include"
                                                INTERFACE_LINK_OPTIONS "-lopenal")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ZAN_WEB_PREFIX}/include")
add_library(CLI11::CLI11 INTERFACE IMPORTED)
set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ZAN_WEB_PREFIX}/include")
add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION "${ZAN_WEB_PREFIX}/lib/libsqlite3.a"
                                                 INTERFACE_INCLUDE_DIRECTORIES "${ZAN_WEB_PREFIX}/include")
add_library(zan_zlib STATIC IMPORTED)
set_target_properties(zan_zlib PROPERTIES IMPORTED_LOCATION "${ZAN_WEB_PREFIX}/lib/libz.a"
                                          INTERFACE_INCLUDE_DIRECTORIES "${ZAN_WEB_PREFIX}/include")
add_library(PkgConfig::STB STATIC IMPORTED)
set_target_properties(PkgConfig::STB PROPERTIES IMPORTED_LOCATION "${ZAN_WEB_PREFIX}/lib/libstb.a"
                                                INTERFACE_INCLUDE_DIRECTORIES "${ZAN_WEB_PREFIX}/include")
set(STB_INCLUDE_DIRS "${ZAN_WEB_PREFIX}/include")
# WebGL 2 needs no loader: epoxy's header name maps to GLES 3.0's (the shim folder).
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
set(EPOXY_INCLUDE_DIRS ${ZAN_WEB_SHIMS})
add_library(Threads::Threads INTERFACE IMPORTED)
# emcc's JavaScript optimiser needs Debian's node modules (acorn), also when cmake --build is run
# by hand rather than from scripts/web.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
