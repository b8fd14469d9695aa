# The web build's libraries: SDL2, SDL2_image, SDL2_ttf, SDL2_mixer, FreeType and pugixml as static
# WebAssembly libraries, built from Debian's source packages by scripts/web.sh into QBP_WEB_DEPS.
# They are linked by path: naming them with -l would make emscripten fetch its own ports instead.

set(QBP_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "Prefix of the WebAssembly libraries the web build links (scripts/web.sh builds them)")
if(NOT QBP_ASSET_ROOT)
    message(FATAL_ERROR "The web build packs a resource root built natively: give -DQBP_ASSET_ROOT=DIR")
endif()
set(QBP_RESOURCE_ROOT ${QBP_ASSET_ROOT})

add_library(qbp_web_libraries INTERFACE)
# In link order: each library before the ones it uses.
foreach(lib SDL2_mixer SDL2_ttf SDL2_image freetype pugixml SDL2)
    set(path ${QBP_WEB_DEPS}/lib/lib${lib}.a)
    if(NOT EXISTS ${path})
        message(FATAL_ERROR "${path} is missing: scripts/web.sh builds the web libraries")
    endif()
    target_link_libraries(qbp_web_libraries INTERFACE ${path})
endforeach()
target_include_directories(qbp_web_libraries SYSTEM INTERFACE ${QBP_WEB_DEPS}/include
                                                               ${QBP_WEB_DEPS}/include/SDL2)

# nlohmann/json, header only, from the machine's Debian package: only its own folder is put on the
# include path, never the machine's /usr/include.
find_path(QBP_NLOHMANN_JSON nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(QBP_WEB_JSON_INCLUDE ${CMAKE_BINARY_DIR}/web-json-include)
file(MAKE_DIRECTORY ${QBP_WEB_JSON_INCLUDE})
file(CREATE_LINK ${QBP_NLOHMANN_JSON}/nlohmann ${QBP_WEB_JSON_INCLUDE}/nlohmann SYMBOLIC)
add_library(qbp_web_json INTERFACE)
target_include_directories(qbp_web_json SYSTEM INTERFACE ${QBP_WEB_JSON_INCLUDE})

# A page is downloaded before it plays: the game's code is compiled for size, and the link makes the
# whole WebAssembly smaller still (web/CMakeLists.txt).
string(REPLACE "-O3" "-Os" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")
string(REPLACE "-O3" "-Os" CMAKE_C_FLAGS_RELEASE "${CMAKE_C_FLAGS_RELEASE}")
