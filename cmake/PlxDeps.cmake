set(PLX_INCLUDE_ROOTS ${CMAKE_SOURCE_DIR}/src/lib ${CMAKE_SOURCE_DIR}/src/app)

find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(ZLIB REQUIRED)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
# The desktop portal's file chooser, on the session bus.
pkg_check_modules(DBUS REQUIRED IMPORTED_TARGET dbus-1)

# V8 from Debian's libnode, unpacked by scripts/setup.sh (never /usr/include/node).
set(PLX_NODE_ROOT ${CMAKE_SOURCE_DIR}/.deps/node/usr CACHE PATH "Unpacked libnode")
find_library(PLX_LIBNODE NAMES libnode.so.108 node
  PATHS ${PLX_NODE_ROOT}/lib/x86_64-linux-gnu NO_DEFAULT_PATH REQUIRED)
add_library(plx_v8 INTERFACE)
target_include_directories(plx_v8 SYSTEM INTERFACE ${PLX_NODE_ROOT}/include/node)
target_link_libraries(plx_v8 INTERFACE ${PLX_LIBNODE})
target_link_options(plx_v8 INTERFACE "-Wl,-rpath,${PLX_NODE_ROOT}/lib/x86_64-linux-gnu")
# libnode has no RTTI: V8 users must not ask UBSan for type checks.
if(PLX_SANITIZE OR PLX_FUZZ)
  target_compile_options(plx_v8 INTERFACE -fno-sanitize=vptr)
endif()
