# Every library collects the sources below its folder, so adding a class is adding
# its two files. Sub-folders that belong to another library are named in EXCLUDE.
function(plx_collect_sources out dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "^${dir}/${ex}/")
  endforeach()
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# plx_check_parts(dir parts source...): every source lies in one of the named folders.
function(plx_check_parts dir parts)
  foreach(src IN LISTS ARGN)
    file(RELATIVE_PATH rel ${dir} ${src})
    string(REGEX MATCH "^[^/]+/" part "${rel}")
    string(REGEX REPLACE "/$" "" part "${part}")
    if(NOT part OR NOT part IN_LIST parts)
      message(FATAL_ERROR "${src} lies outside the parts of ${dir}: ${parts}")
    endif()
  endforeach()
endfunction()

# plx_library(name DIR dir [PARTS sub...] [EXCLUDE sub...] [DEPS lib...])
# PARTS names the sub-folders a large library is cut into; a source outside them
# stops the configuration, so every file sits in the part it belongs to.
function(plx_library name)
  cmake_parse_arguments(ARG "" "DIR" "PARTS;EXCLUDE;DEPS" ${ARGN})
  plx_collect_sources(srcs ${ARG_DIR} EXCLUDE ${ARG_EXCLUDE})
  if(ARG_PARTS)
    plx_check_parts(${ARG_DIR} "${ARG_PARTS}" ${srcs})
  endif()
  if(srcs)
    plx_unity(srcs ${name} "${PLX_LIB_UNITY_BATCH}" ${srcs})
    add_library(${name} STATIC ${srcs})
    plx_unity_options(${name} "${PLX_LIB_UNITY_BATCH}")
    target_include_directories(${name} PUBLIC ${PLX_INCLUDE_ROOTS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    plx_library_compile_time(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PLX_INCLUDE_ROOTS})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# Sources of one library or test program share most of their headers and template
# instances: compiled a batch at a time in one unit (PLX_LIB_UNITY_BATCH sources of a
# library, PLX_TEST_UNITY_BATCH of a test program; 0 compiles them one by one, as the
# release build does, so that it still catches a source that forgets an include), each
# header is parsed and each instance generated once per batch instead of once per
# source. A unit names its sources from the top of the checkout, which the target
# searches for quoted includes: the unit is the same in every clone and found in the
# compiler cache, and a source keeps the file name it has on its own. C sources, sources
# that include the window system's headers (whose macros, None or True, would break the
# next source's headers) and sources marked SKIP_UNITY_BUILD_INCLUSION stay on their
# own. Sources of one target thus share their file-scope names: scripts/unity-check.sh
# finds two that declare the same one, whichever batches the file list makes.
function(plx_unity out name batch)
  set(srcs ${ARGN})
  if(NOT batch GREATER 0)
    set(${out} ${srcs} PARENT_SCOPE)
    return()
  endif()
  set(cpp)
  set(other)
  foreach(src IN LISTS srcs)
    set(alone ON)
    get_source_file_property(skip ${src} SKIP_UNITY_BUILD_INCLUSION)
    if(src MATCHES "\\.cpp$" AND NOT skip)
      file(STRINGS ${src} alone LIMIT_COUNT 1
        REGEX "^#include [<\"](X11/|EGL/|GL/|brn/zwin/x11/|pengui/x11/)")
    endif()
    if(alone)
      list(APPEND other ${src})
    else()
      list(APPEND cpp ${src})
    endif()
  endforeach()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/unity/${name})
  set(units)
  set(text)
  set(count 0)
  list(LENGTH cpp total)
  foreach(src IN LISTS cpp)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${src})
    string(APPEND text "#include \"${rel}\"\n")
    math(EXPR count "${count} + 1")
    math(EXPR rest "${count} % ${batch}")
    if(rest EQUAL 0 OR count EQUAL total)
      list(LENGTH units index)
      set(unit ${dir}/unit_${index}.cpp)
      file(GENERATE OUTPUT ${unit} CONTENT "${text}")
      list(APPEND units ${unit})
      set(text)
    endif()
  endforeach()
  set(${out} ${units} ${other} PARENT_SCOPE)
endfunction()

# The unity units' include root, and GCC's warning for every anonymous-namespace type
# used by a class defined in an included source (it takes that source for a header).
function(plx_unity_options name batch)
  if(batch GREATER 0)
    target_compile_options(${name} PRIVATE -iquote ${CMAKE_SOURCE_DIR})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${name} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
    endif()
  endif()
endfunction()

# plx_test(name DIR dir [DEPS lib...]): one GoogleTest executable per library.
function(plx_test name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;EXCLUDE" ${ARGN})
  plx_collect_sources(srcs ${ARG_DIR} EXCLUDE ${ARG_EXCLUDE})
  if(NOT srcs)
    return()
  endif()
  plx_unity(srcs ${name} "${PLX_TEST_UNITY_BATCH}" ${srcs})
  add_executable(${name} ${srcs})
  plx_unity_options(${name} "${PLX_TEST_UNITY_BATCH}")
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} plx_test_support GTest::gmock)
  plx_test_compile_time(${name})
  # Mesa's software renderer draws on the calling thread: its worker threads only
  # compete with the other tests.
  # The leak checker does not follow __tls_get_addr: this toolchain's runtime takes
  # any dynamic TLS block that starts 16 bytes into a page for an old C library's
  # block with a header, reads a start and size from the allocator's chunk header in
  # front of it and crashes scanning that range at exit (seen with Mesa's and LLVM's
  # thread-locals, depending only on where the heap put the block). The blocks are
  # still scanned: the dynamic linker allocates them, and the leak checker takes what
  # it allocates as live and looks inside.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0;UBSAN_OPTIONS=print_stacktrace=1;LP_NUM_THREADS=0")
endfunction()

# plx_test_paths(name KEY value ...): the build products and committed references a
# test program reads. Its sources include "TestPaths.h", where each KEY names a string;
# the places themselves are compiled into one generated source. As compile definitions
# they would put the checkout's folder on every source's command line, and no other
# checkout could take those objects from the compiler cache.
function(plx_test_paths name)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${name}_paths)
  set(decls "")
  set(defs "")
  set(macros "")
  set(pairs ${ARGN})
  while(pairs)
    list(POP_FRONT pairs key value)
    string(TOLOWER ${key} var)
    string(APPEND decls "extern char const ${var}[];\n")
    string(APPEND defs "extern char const ${var}[] = \"${value}\";\n")
    string(APPEND macros "#define ${key} (::plx_test_paths::${var})\n")
  endwhile()
  set(head "// Generated by plx_test_paths for ${name}.\n")
  file(GENERATE OUTPUT ${dir}/TestPaths.h
    CONTENT "${head}#pragma once\n\nnamespace plx_test_paths {\n${decls}}\n\n${macros}")
  file(GENERATE OUTPUT ${dir}/TestPaths.cpp
    CONTENT "${head}\nnamespace plx_test_paths {\n${defs}}\n")
  target_sources(${name} PRIVATE ${dir}/TestPaths.cpp)
  set_source_files_properties(${dir}/TestPaths.cpp TARGET_DIRECTORY ${name}
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  target_include_directories(${name} PRIVATE ${dir})
endfunction()

# Test sources are long runs of assertions, compiled once per change and run once.
# GoogleTest and gmock are parsed once for all test programs (one precompiled header,
# owned by plx_test_pch) instead of once per source; CMAKE_DISABLE_PRECOMPILE_HEADERS
# turns that off. GCC's tracking of variable locations through optimised code costs a
# fifth of their compile time and serves only a debugger stepping through a test; line
# tables and sanitizer stacks stay whole without it.
function(plx_test_compile_time name)
  if(TARGET plx_test_pch)
    target_precompile_headers(${name} REUSE_FROM plx_test_pch)
    # The shared header is C++ only; a test program's C helpers go without.
    get_target_property(srcs ${name} SOURCES)
    list(FILTER srcs INCLUDE REGEX "\\.c$")
    if(srcs)
      set_source_files_properties(${srcs} TARGET_DIRECTORY ${name} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endif()
  plx_test_flags(${name})
endfunction()

# The owner of the tests' shared precompiled header. GCC takes a precompiled header
# only where it was made with the same code-generation options, so the owner is built
# like a test program's source: position-independent for an executable, and with the
# flags of plx_test_flags.
function(plx_test_pch_owner name source)
  add_library(${name} OBJECT ${source})
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  target_compile_options(${name} PRIVATE -fPIE)
  target_link_libraries(${name} PRIVATE GTest::gmock)
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
  plx_test_flags(${name})
endfunction()

function(plx_test_flags name)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${name} PRIVATE -fno-var-tracking-assignments)
  endif()
  # In the sanitizer builds the code under test keeps its optimisation and the tests' own
  # sources drop it: optimising assertion-heavy code full of undefined-behaviour checks
  # is half of their compile time, and the checks stay in.
  if(CMAKE_BUILD_TYPE STREQUAL "Debug" AND (PLX_SANITIZE OR PLX_TSAN))
    target_compile_options(${name} PRIVATE -O0)
  endif()
  # The dynamic-type check puts a hash lookup before every member call through a
  # pointer or reference, and generating that for the tests' own sources is a third of
  # their compile time; the libraries under test keep it.
  if(PLX_SANITIZE)
    target_compile_options(${name} PRIVATE -fno-sanitize=vptr)
  endif()
  plx_ccache_with_pch(${name})
endfunction()

# Most library sources spend more time parsing the same standard headers than compiling
# their own code: each library parses them once, in a precompiled header. Only headers
# that most sources include anyway belong here, or every source pays to load the rest.
# The Release build keeps parsing them per source, so it still catches a file that
# forgets an include.
function(plx_library_compile_time name)
  if(NOT (PLX_SANITIZE OR PLX_TSAN))
    return()
  endif()
  set(headers algorithm array atomic cmath cstdint cstdio cstring exception map memory
    stdexcept string vector)
  set(pch)
  foreach(h IN LISTS headers)
    list(APPEND pch "$<$<COMPILE_LANGUAGE:CXX>:<${h}$<ANGLE-R>>")
  endforeach()
  target_precompile_headers(${name} PRIVATE ${pch})
  plx_ccache_with_pch(${name})
endfunction()

# ccache reuses objects built with a precompiled header only when told that the
# header's macros and time stamps may be ignored.
function(plx_ccache_with_pch name)
  if(CCACHE_PROGRAM AND CMAKE_CXX_COMPILER_LAUNCHER STREQUAL CCACHE_PROGRAM)
    set_target_properties(${name} PROPERTIES CXX_COMPILER_LAUNCHER
      "${CMAKE_COMMAND};-E;env;CCACHE_SLOPPINESS=pch_defines,time_macros;${CCACHE_PROGRAM}")
  endif()
endfunction()
