# What `cmake --install` puts where, and the Debian package that `cpack -G DEB` makes of it. The
# executable finds its data in share/horde/ beside its bin/, whatever the prefix (app/AssetRoot.h).
include(GNUInstallDirs)

install(TARGETS horde RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/horde)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/horde.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# Drawn by scripts/make-icons.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/horde.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

set(CPACK_PACKAGE_NAME horde-highway)
set(CPACK_PACKAGE_VENDOR "Horde Highway developers")
set(CPACK_PACKAGE_CONTACT "Horde Highway developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-finger 3D action game: a truck, a crosshair and a street full of zombies")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "A truck drives itself down a street while you drag a crosshair and hold to fire real bullets at "
       "zombies, marauders and zombie-driven cars; between streets come sniper levels and a boss.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the executable links come from dpkg-shlibdeps; what it opens by name at run time is
# listed here: the labels' fonts and the OpenGL library that libepoxy loads.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1")
include(CPack)
