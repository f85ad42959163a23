# The Debian package of the Linux clock, made by CPack:
#   cmake --build <build> --target package     gives tavorin_<version>_<arch>.deb
# with the program, its desktop launcher and the icon in the hicolor sizes.
include(GNUInstallDirs)

add_executable(tavorin_icon_export icon_export.cpp)
target_link_libraries(tavorin_icon_export PRIVATE tavorin_pictures Qt6::Gui)
set(TAVORIN_ICON_THEME ${CMAKE_CURRENT_BINARY_DIR}/hicolor)
add_custom_command(OUTPUT ${TAVORIN_ICON_THEME}/256x256/apps/tavorin.png
  COMMAND tavorin_icon_export ${TAVORIN_ICON_THEME}
  DEPENDS tavorin_icon_export
  COMMENT "Drawing the clock icon for the icon theme")
add_custom_target(tavorin_icons ALL DEPENDS ${TAVORIN_ICON_THEME}/256x256/apps/tavorin.png)

install(TARGETS tavorin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES tavorin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${TAVORIN_ICON_THEME} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

include(${PROJECT_SOURCE_DIR}/packaging/identity.cmake)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavorin)
set(CPACK_PACKAGE_VENDOR "${TAVORIN_PACKAGE_VENDOR}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_CONTACT "${TAVORIN_PACKAGE_VENDOR}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # Qt and Xlib, as this system's packages name them
# Qt loads its X11 platform plugin at run time: no library link names that package.
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
