# The build tree's data folder: the level text is copied beside the baked art, so that
# build/chainlings finds everything in build/data as an installed copy finds share/chainlings.

file(GLOB level_text CONFIGURE_DEPENDS RELATIVE "${CHAINLINGS_ASSET_DIR}"
     "${CHAINLINGS_ASSET_DIR}/*.txt" "${CHAINLINGS_ASSET_DIR}/MapData/*.txt")
set(copied_text)
foreach(file IN LISTS level_text)
  add_custom_command(
    OUTPUT "${CHAINLINGS_DATA_DIR}/${file}"
    COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${CHAINLINGS_ASSET_DIR}/${file}" "${CHAINLINGS_DATA_DIR}/${file}"
    DEPENDS "${CHAINLINGS_ASSET_DIR}/${file}"
    VERBATIM)
  list(APPEND copied_text "${CHAINLINGS_DATA_DIR}/${file}")
endforeach()
add_custom_target(chainlings_level_text DEPENDS ${copied_text})
add_dependencies(chainlings_assets chainlings_level_text)
