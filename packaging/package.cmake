# cpack: a Debian package (cpack -G DEB) installing under /usr, and a relocatable .tar.gz of the
# same tree (cpack -G TGZ) that runs from wherever it is unpacked.

set(CHAINLINGS_MAINTAINER "Chainlings developers <chainlings@example.org>"
    CACHE STRING "The Maintainer of the Debian package")

set(CPACK_PACKAGE_NAME chainlings)
set(CPACK_PACKAGE_VENDOR Chainlings)
set(CPACK_PACKAGE_CONTACT "${CHAINLINGS_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game: link chains of monsters of one colour")
set(CPACK_PACKAGE_DESCRIPTION "Drag across neighbouring monsters of one colour to link a chain:
chains die, bombs and blitzes fire, pieces fall and refill. Each level has
objectives and a limit of moves or seconds.")
set(CPACK_GENERATOR "DEB;TGZ")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The run-time dependencies are read off the linked libraries by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGING_INSTALL_PREFIX /usr)

include(CPack)
