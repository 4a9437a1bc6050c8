# Bakes the art: every SVG under assets/art is rasterised with rsvg-convert, and the pictures of each
# atlas are packed by atlas_packer into ${CHAINLINGS_BAKED_DIR}/<atlas>.png and <atlas>.atlas, at
# most 2048 x 2048 each (the largest texture many phones take), and the first scene's also into
# <atlas>.lz4. The
# sprite table itself is assets/art/sprites.cmake. The fonts come from their Debian packages.

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_file(CHAINLINGS_FONT_SOURCE Comfortaa-Bold.ttf
          PATHS /usr/share/fonts/truetype/comfortaa NO_DEFAULT_PATH REQUIRED)

add_executable(atlas_packer "${CMAKE_SOURCE_DIR}/tools/atlas_packer.cpp")
target_include_directories(atlas_packer SYSTEM PRIVATE "${STB_INCLUDE_DIR}")
target_link_libraries(atlas_packer PRIVATE PkgConfig::LZ4 chainlings_warnings)
# The atlases the first frame waits for are also baked as packed pixels, which the game reads ten
# times faster than their PNG.
set(CHAINLINGS_PACKED_ATLASES startup)

set(CHAINLINGS_ART_DIR "${CHAINLINGS_ASSET_DIR}/art")
set(CHAINLINGS_ART_WORK "${CMAKE_BINARY_DIR}/art")
set_property(GLOBAL PROPERTY CHAINLINGS_ATLASES "")
set_property(GLOBAL PROPERTY CHAINLINGS_SPRITE_NAMES "")

# chainlings_sprite(ATLAS a NAME n SOURCE file SIZE w h PPU p [PIVOT x y] [SET VAR value ...]
#                   [USES atlas.name ...])
# SOURCE is relative to assets/art; its @VAR@ fields are filled from SET (a .in source is a
# template that needs them). USES names the sprites whose pictures this one shows, as
# <image href="atlas.name.svg">. SIZE is the raster size.
function(chainlings_sprite)
  cmake_parse_arguments(S "" "ATLAS;NAME;SOURCE;PPU" "SIZE;PIVOT;SET;USES" ${ARGN})
  if(NOT S_ATLAS OR NOT S_NAME OR NOT S_SOURCE OR NOT S_PPU OR NOT S_SIZE)
    message(FATAL_ERROR "chainlings_sprite: ATLAS, NAME, SOURCE, SIZE and PPU are required (${S_NAME})")
  endif()
  # The engine finds a sprite by name in any loaded atlas, so a name may be used only once.
  get_property(known GLOBAL PROPERTY CHAINLINGS_SPRITE_NAMES)
  if(S_NAME IN_LIST known)
    message(FATAL_ERROR "chainlings_sprite: ${S_NAME} is declared twice")
  endif()
  set_property(GLOBAL APPEND PROPERTY CHAINLINGS_SPRITE_NAMES ${S_NAME})
  if(NOT S_PIVOT)
    set(S_PIVOT 0.5 0.5)
  endif()
  list(GET S_SIZE 0 width)
  list(GET S_SIZE 1 height)
  list(GET S_PIVOT 0 pivot_x)
  list(GET S_PIVOT 1 pivot_y)

  # Every source is copied (templates filled in) into one folder, so that a picture can show
  # another one by file name: rsvg-convert only reads files beside or below the one it draws.
  set(source "${CHAINLINGS_ART_DIR}/${S_SOURCE}")
  while(S_SET)
    list(POP_FRONT S_SET key value)
    set(${key} "${value}")
  endwhile()
  # A field left unfilled would quietly become an empty attribute and a wrong picture.
  file(READ "${source}" content)
  string(REGEX MATCHALL "@[A-Za-z0-9_]+@" fields "${content}")
  list(REMOVE_DUPLICATES fields)
  foreach(field IN LISTS fields)
    string(REPLACE "@" "" field "${field}")
    if(NOT DEFINED ${field})
      message(FATAL_ERROR "chainlings_sprite: ${S_NAME} leaves @${field}@ of ${S_SOURCE} unfilled")
    endif()
  endforeach()
  set(svg "${CHAINLINGS_ART_WORK}/svg/${S_ATLAS}.${S_NAME}.svg")
  configure_file("${source}" "${svg}" @ONLY)
  set(uses)
  foreach(used IN LISTS S_USES)
    list(APPEND uses "${CHAINLINGS_ART_WORK}/svg/${used}.svg")
  endforeach()

  file(MAKE_DIRECTORY "${CHAINLINGS_ART_WORK}/png/${S_ATLAS}")
  set(png "${CHAINLINGS_ART_WORK}/png/${S_ATLAS}/${S_NAME}.png")
  add_custom_command(
    OUTPUT "${png}"
    COMMAND "${RSVG_CONVERT}" -w ${width} -h ${height} -o "${png}" "${svg}"
    DEPENDS "${svg}" ${uses}
    COMMENT "Rasterising ${S_ATLAS}/${S_NAME}"
    VERBATIM)

  get_property(atlases GLOBAL PROPERTY CHAINLINGS_ATLASES)
  if(NOT S_ATLAS IN_LIST atlases)
    set_property(GLOBAL APPEND PROPERTY CHAINLINGS_ATLASES ${S_ATLAS})
  endif()
  set_property(GLOBAL APPEND PROPERTY CHAINLINGS_ATLAS_${S_ATLAS}_PNGS "${png}")
  set_property(GLOBAL APPEND_STRING PROPERTY CHAINLINGS_ATLAS_${S_ATLAS}_LIST
               "${S_NAME}\t${png}\t${pivot_x}\t${pivot_y}\t${S_PPU}\n")
endfunction()

# chainlings_atlas_group(name atlas ...): SpriteAtlas::Load(name) loads all of them.
function(chainlings_atlas_group name)
  list(JOIN ARGN "\n" members)
  file(CONFIGURE OUTPUT "${CHAINLINGS_BAKED_DIR}/${name}.group" CONTENT "${members}\n")
endfunction()

include("${CHAINLINGS_ART_DIR}/sprites.cmake")

set(baked_outputs)
get_property(atlases GLOBAL PROPERTY CHAINLINGS_ATLASES)
foreach(atlas IN LISTS atlases)
  get_property(pngs GLOBAL PROPERTY CHAINLINGS_ATLAS_${atlas}_PNGS)
  get_property(list_text GLOBAL PROPERTY CHAINLINGS_ATLAS_${atlas}_LIST)
  set(list_file "${CHAINLINGS_ART_WORK}/${atlas}.list")
  # Rewritten only when it changes, so an unchanged table does not repack the atlas.
  file(CONFIGURE OUTPUT "${list_file}" CONTENT "${list_text}")
  set(outputs "${CHAINLINGS_BAKED_DIR}/${atlas}.png" "${CHAINLINGS_BAKED_DIR}/${atlas}.atlas")
  set(packed)
  if(atlas IN_LIST CHAINLINGS_PACKED_ATLASES)
    list(APPEND outputs "${CHAINLINGS_BAKED_DIR}/${atlas}.lz4")
    set(packed --packed)
  endif()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CHAINLINGS_BAKED_DIR}"
    COMMAND atlas_packer "${list_file}" "${CHAINLINGS_BAKED_DIR}/${atlas}" ${packed}
    DEPENDS atlas_packer "${list_file}" ${pngs}
    COMMENT "Packing the ${atlas} atlas"
    VERBATIM)
  list(APPEND baked_outputs ${outputs})
endforeach()

add_custom_command(
  OUTPUT "${CHAINLINGS_BAKED_DIR}/font.ttf"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${CHAINLINGS_BAKED_DIR}"
  COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${CHAINLINGS_FONT_SOURCE}" "${CHAINLINGS_BAKED_DIR}/font.ttf"
  DEPENDS "${CHAINLINGS_FONT_SOURCE}"
  VERBATIM)
list(APPEND baked_outputs "${CHAINLINGS_BAKED_DIR}/font.ttf")

# The catalogues go beside the art; a language whose script the typeface lacks gets its own font,
# cut down to the characters of its catalogue.
file(GLOB catalogues CONFIGURE_DEPENDS "${CHAINLINGS_ASSET_DIR}/lang/*.po")
foreach(catalogue IN LISTS catalogues)
  get_filename_component(name "${catalogue}" NAME)
  add_custom_command(
    OUTPUT "${CHAINLINGS_BAKED_DIR}/lang/${name}"
    COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${catalogue}" "${CHAINLINGS_BAKED_DIR}/lang/${name}"
    DEPENDS "${catalogue}"
    VERBATIM)
  list(APPEND baked_outputs "${CHAINLINGS_BAKED_DIR}/lang/${name}")
endforeach()
find_file(CHAINLINGS_JAPANESE_FONT MTLmr3m.ttf
          PATHS /usr/share/fonts/truetype/motoya-l-maruberi NO_DEFAULT_PATH REQUIRED)
find_program(CHAINLINGS_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
# The settings' list of languages shows each in its own name, in every language: the characters of
# those names that Comfortaa lacks (Catalogue::NativeName) come from the Japanese font too.
set(CHAINLINGS_NAMES_BEYOND_COMFORTAA "日本語")
add_custom_command(
  OUTPUT "${CHAINLINGS_BAKED_DIR}/font-ja.ttf"
  COMMAND "${CHAINLINGS_SYSTEM_PYTHON}" "${CMAKE_SOURCE_DIR}/tools/font_subset.py" "${CHAINLINGS_JAPANESE_FONT}"
          "${CHAINLINGS_ASSET_DIR}/lang/ja.po" "${CHAINLINGS_BAKED_DIR}/font-ja.ttf" "${CHAINLINGS_NAMES_BEYOND_COMFORTAA}"
  DEPENDS "${CHAINLINGS_JAPANESE_FONT}" "${CHAINLINGS_ASSET_DIR}/lang/ja.po" "${CMAKE_SOURCE_DIR}/tools/font_subset.py"
  COMMENT "Cutting the Japanese font down to the catalogue's characters"
  VERBATIM)
add_custom_command(
  OUTPUT "${CHAINLINGS_BAKED_DIR}/font-names.ttf"
  COMMAND "${CHAINLINGS_SYSTEM_PYTHON}" "${CMAKE_SOURCE_DIR}/tools/font_subset.py" "${CHAINLINGS_JAPANESE_FONT}"
          - "${CHAINLINGS_BAKED_DIR}/font-names.ttf" "${CHAINLINGS_NAMES_BEYOND_COMFORTAA}"
  DEPENDS "${CHAINLINGS_JAPANESE_FONT}" "${CMAKE_SOURCE_DIR}/tools/font_subset.py"
  COMMENT "Cutting the Japanese font down to the languages' names"
  VERBATIM)
list(APPEND baked_outputs "${CHAINLINGS_BAKED_DIR}/font-ja.ttf" "${CHAINLINGS_BAKED_DIR}/font-names.ttf")

add_custom_target(chainlings_baked_art DEPENDS ${baked_outputs})
add_dependencies(chainlings_assets chainlings_baked_art)
