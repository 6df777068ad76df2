# The Debian package (scripts/package.sh): what `cmake --install` puts under /usr, with the
# run-time dependencies found by dpkg-shlibdeps from the programs' libraries.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarnconf)
set(CPACK_PACKAGE_VENDOR "Tarnwick developers")
set(CPACK_PACKAGE_CONTACT "Tarnwick developers <dev@tarnwick.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configuration editor of the Tarnwick desktop-automation utility")
# The synopsis above is the first line; this is the extended description under it.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Tarnwick puts bars of buttons, menus and tray icons on the desktop and runs\n"
    "commands from hot keys, mouse gestures, timers and a scheduler. tarnconf\n"
    "edits its configuration file; tcftool checks, dumps, compares and converts\n"
    "configuration files from the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The utility's help opens through the desktop's handler; the wallpaper through gsettings.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "bash-completion")
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)
