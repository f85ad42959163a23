# The Debian package of the Linux clock, made by CPack:
#   cmake --build <build> --target package     gives tavorin_<version>_<arch>.deb
# with the program, its desktop launcher and AppStream metainfo (named by the
# component's reverse-DNS id, as software centres look them up), the icon in the hicolor
# sizes, the manual page and the copyright file and changelog that Debian's policy asks of
# a package.
include(GNUInstallDirs)

add_executable(tavorin_icon_export icon_export.cpp)
target_link_libraries(tavorin_icon_export PRIVATE tavorin_pictures Qt6::Gui)
set(TAVORIN_ICON_THEME ${CMAKE_CURRENT_BINARY_DIR}/hicolor)
add_custom_command(OUTPUT ${TAVORIN_ICON_THEME}/256x256/apps/tavorin.png
  COMMAND tavorin_icon_export ${TAVORIN_ICON_THEME}
  DEPENDS tavorin_icon_export
  COMMENT "Drawing the clock icon for the icon theme")
add_custom_target(tavorin_icons ALL DEPENDS ${TAVORIN_ICON_THEME}/256x256/apps/tavorin.png)

# The compiler's version notes (.comment) are of no use in a shipped program.
add_custom_command(TARGET tavorin POST_BUILD
  COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment $<TARGET_FILE:tavorin>
  VERBATIM)
install(TARGETS tavorin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
set(TAVORIN_APP_ID io.github.tavorin.tavorin)
install(FILES ${TAVORIN_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TAVORIN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${TAVORIN_ICON_THEME} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# The manual page and the changelog go in compressed, without a name or time in the
# gzip header (-n), so that the same sources give the same package.
set(TAVORIN_DEBIAN_FILES ${PROJECT_SOURCE_DIR}/packaging/linux)
set(TAVORIN_COMPRESSED ${CMAKE_CURRENT_BINARY_DIR}/compressed)
foreach(page IN ITEMS tavorin.1 changelog)
  add_custom_command(OUTPUT ${TAVORIN_COMPRESSED}/${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TAVORIN_COMPRESSED}
    COMMAND gzip -9n -c ${TAVORIN_DEBIAN_FILES}/${page} > ${TAVORIN_COMPRESSED}/${page}.gz
    DEPENDS ${TAVORIN_DEBIAN_FILES}/${page}
    VERBATIM)
endforeach()
add_custom_target(tavorin_package_documents ALL
  DEPENDS ${TAVORIN_COMPRESSED}/tavorin.1.gz ${TAVORIN_COMPRESSED}/changelog.gz)
install(FILES ${TAVORIN_COMPRESSED}/tavorin.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# A native package (its packaging lives in its own source): the changelog is
# changelog.gz, not changelog.Debian.gz (Debian policy 12.7).
install(FILES ${TAVORIN_DEBIAN_FILES}/copyright ${TAVORIN_COMPRESSED}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tavorin)

include(${PROJECT_SOURCE_DIR}/packaging/identity.cmake)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavorin)
set(CPACK_PACKAGE_VENDOR "${TAVORIN_PACKAGE_VENDOR}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Debian's synopsis starts without an article; CPack puts it before the long text.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small desktop clock whose face is its own control panel")
# Lines of at most 80 characters, as Debian's tools show them.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tavorin shows the time and the date on one borderless strip drawn from
seven-segment pictures; only its rounded face shows on the desktop, and pointer
presses elsewhere go through to the windows below.
The face is its own control panel: pressing its parts hides the clock for ten
seconds, starts it at logon, keeps it above other windows, moves it, swaps day
and month, opens its help or ends it. Each part's tooltip says what it does.
It needs an X11 display; on a Wayland session it runs through XWayland.")
set(CPACK_PACKAGE_CONTACT "${TAVORIN_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TAVORIN_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # Qt and Xlib, as this system's packages name them
# Qt loads its platform plugins at run time: no library link names their packages. X11's, and
# Wayland's for the help window beside the layer-shell face.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-wayland")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
