# The browser build (Emscripten, configured by tools/web.sh). SDL2 comes from CHAINLINGS_WEB_SDL2,
# built from Debian's source package; the header-only libraries are the host's own. The data folder
# (level text and baked art) comes apart: tools/web.sh packs a host build's.

set(CHAINLINGS_WEB_SDL2 "" CACHE PATH "SDL2 built for the browser (its install prefix)")
if(NOT IS_DIRECTORY "${CHAINLINGS_WEB_SDL2}")
  message(FATAL_ERROR "CHAINLINGS_WEB_SDL2 must name a folder (tools/web.sh sets it)")
endif()

# The same target names as the host build, so the rest of the build does not tell them apart.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 SYSTEM INTERFACE "${CHAINLINGS_WEB_SDL2}/include/SDL2")
target_link_libraries(PkgConfig::SDL2 INTERFACE "${CHAINLINGS_WEB_SDL2}/lib/libSDL2.a")

# Only the library's own folder of the host's headers: /usr/include as a whole would shadow the
# browser's C library.
set(web_headers "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${web_headers}")
file(CREATE_LINK /usr/include/nlohmann "${web_headers}/nlohmann" SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${web_headers}")
set(STB_INCLUDE_DIR /usr/include/stb)
# No threads in the browser: they would need a cross-origin-isolated page.
add_library(Threads::Threads INTERFACE IMPORTED)

# Link-time optimisation: the module is most of the first screen's download, and what the linker
# sees whole it trims and inlines further.
set(web_compile -fwasm-exceptions -mtail-call -mbulk-memory "$<$<CONFIG:Release>:-flto>")
# The same features as binaryen names them (with the two every module has), for wasm-split, which
# cannot read them off a module the link has stripped (tools/web_split.js).
file(WRITE "${CMAKE_BINARY_DIR}/wasm-features" "--enable-exception-handling --enable-tail-call --enable-bulk-memory "
     "--enable-mutable-globals --enable-sign-ext\n")
# Its libc++ has coroutines only in <experimental/coroutine>, which its clang calls deprecated.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_compile_options(${web_compile} "$<$<CONFIG:Release>:-Oz>")
# At -Oz nothing small is inlined (em++ adds -fno-inline-functions), and per-sample and per-pixel
# loops run six to ten times slower, a picture's zero fill byte by byte: the sounds made after the
# first frame, the halved copies of the art, the pictures the page decodes and the glyphs are made at -O2.
set_source_files_properties(audio/Synth.cpp audio/MusicLoops.cpp audio/SoundEffects.cpp engine/render/Halving.cpp
                            engine/render/BrowserPictures.cpp engine/render/Font.cpp
                            PROPERTIES COMPILE_OPTIONS "$<$<CONFIG:Release>:-O2>;$<$<CONFIG:Release>:-finline-functions>")

# chainlings_web_site(TARGET): links TARGET for the page (its .js and .wasm; tools/web.sh puts the
# page and the data around them).
function(chainlings_web_site target)
  set(site "${CMAKE_BINARY_DIR}/site")
  # SDL's audio reaches for these from its JavaScript. In a file: CMake mangles a "$" on the link line.
  file(WRITE "${CMAKE_BINARY_DIR}/sdl-js-functions.json" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  target_link_options(${target} PRIVATE
    ${web_compile}
    # The optimiser aims at size: the module is most of the first screen's download.
    "$<$<CONFIG:Release>:-Oz>"
    # A second round of the module's optimiser still finds a little.
    "$<$<CONFIG:Release>:-sBINARYEN_EXTRA_PASSES=-Oz>"
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sMAX_WEBGL_VERSION=1
    # The page makes the game's WebGL context while the module loads (page.js).
    -sGL_PREINITIALIZED_CONTEXT=1
    # The game's drawing takes no WebGL extension: enabling every one the browser has, a
    # getExtension() each, would cost more than making the context.
    -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
    -sEXIT_RUNTIME=0
    -sEXPORTED_FUNCTIONS=_main,_engine_console,_engine_back_key,_engine_audio_gesture
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/sdl-js-functions.json"
    -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString,stringToUTF8,lengthBytesUTF8
    # Beside the module as linked (.wasm.orig), one that notes which functions run: tools/web.sh
    # runs it through a start-up and splits the module in two by what ran (tools/web_split.js).
    -sSPLIT_MODULE=1
    -Wno-experimental
    -lidbfs.js
    # SDL_GetBasePath() is "/" in the browser: the game looks for its data in /data, which
    # web/pre.js fills from the start-up package.
    -sFORCE_FILESYSTEM=1
    "--pre-js=${CMAKE_SOURCE_DIR}/web/pre.js")
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${site}"
                        LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/pre.js")
endfunction()
