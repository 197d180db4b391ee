# The browser build with Debian's emscripten. Its prebuilt libraries live in a
# system folder that may not be writable, while emcc wants a cache folder it
# can lock: the build gets a cache of its own that borrows those libraries.
set(CF_EMSCRIPTEN_ROOT /usr/share/emscripten CACHE PATH "Where emscripten is installed")
if(NOT DEFINED ENV{EM_CACHE})
  set(_cf_cache ${CMAKE_BINARY_DIR}/emcache)
  set(_cf_system_cache ${CF_EMSCRIPTEN_ROOT}/cache)
  if(EXISTS ${_cf_system_cache}/sysroot AND NOT EXISTS ${_cf_cache}/sysroot)
    file(MAKE_DIRECTORY ${_cf_cache})
    file(CREATE_LINK ${_cf_system_cache}/sysroot ${_cf_cache}/sysroot SYMBOLIC)
    file(GLOB _cf_stamps ${_cf_system_cache}/*.stamp)
    file(COPY ${_cf_stamps} DESTINATION ${_cf_cache})
  endif()
  if(EXISTS ${_cf_cache}/sysroot)
    set(ENV{EM_CACHE} ${_cf_cache})
  endif()
endif()
# Debian's JavaScript modules (acorn, which emcc runs) for a node that does
# not look there by itself.
if(NOT DEFINED ENV{NODE_PATH} AND EXISTS /usr/share/nodejs)
  set(ENV{NODE_PATH} /usr/share/nodejs)
endif()
include(${CF_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)
# The same settings for every compile and link the build runs later.
set(_cf_env)
foreach(var EM_CACHE NODE_PATH)
  if(DEFINED ENV{${var}})
    list(APPEND _cf_env "${var}=$ENV{${var}}")
  endif()
endforeach()
if(_cf_env)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env ${_cf_env})
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env ${_cf_env})
endif()
# Clearing and copying memory in one instruction each: the C library a
# size-optimised link brings clears memory a byte at a time, and clearing
# the screen's pages and the flood fills' marks took 3 ms of the first frame.
set(CMAKE_CXX_FLAGS_INIT "-mbulk-memory")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-mbulk-memory")
