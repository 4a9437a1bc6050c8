# cmake --install: bin/chainlings and its data folder as share/chainlings, where the game looks
# for it from its own folder.
include(GNUInstallDirs)

file(RELATIVE_PATH data_from_bin "/${CMAKE_INSTALL_BINDIR}" "/${CMAKE_INSTALL_DATADIR}/chainlings")
if(NOT data_from_bin STREQUAL "../share/chainlings")
  message(FATAL_ERROR "The game looks for its data in ../share/chainlings beside bin/; "
                      "CMAKE_INSTALL_BINDIR and CMAKE_INSTALL_DATADIR put it at ${data_from_bin}")
endif()

install(TARGETS chainlings RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${CHAINLINGS_DATA_DIR}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/chainlings")
include(packaging/desktop.cmake)
include(packaging/package.cmake)
