# The desktop's menu entry, its AppStream metainfo and the icon, drawn in assets/art/icon: PNGs at the hicolor theme's
# usual sizes, rasterised like the rest of the art, and the SVG itself as the scalable one.

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(icon_source "${CHAINLINGS_ASSET_DIR}/art/icon/chainlings.svg")
set(icon_work "${CMAKE_BINARY_DIR}/icons")
set(icons)
foreach(size 16 24 32 48 64 128 256 512)
  set(png "${icon_work}/${size}x${size}/chainlings.png")
  add_custom_command(
    OUTPUT "${png}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${icon_work}/${size}x${size}"
    COMMAND "${RSVG_CONVERT}" -w ${size} -h ${size} -o "${png}" "${icon_source}"
    DEPENDS "${icon_source}"
    COMMENT "Rasterising the ${size} px icon"
    VERBATIM)
  list(APPEND icons "${png}")
  install(FILES "${png}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
add_custom_target(chainlings_icons ALL DEPENDS ${icons})

install(FILES "${icon_source}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
install(FILES "${CMAKE_SOURCE_DIR}/packaging/chainlings.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
# What software centres list of the game.
install(FILES "${CMAKE_SOURCE_DIR}/packaging/chainlings.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo"
        RENAME org.chainlings.Chainlings.metainfo.xml)
