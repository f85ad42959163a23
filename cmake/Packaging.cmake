# Release packages of the Windows program, made by CPack from the Windows build:
#   cmake --build build/windows --target package
# gives Tavorin-<version>-win64.zip (portable: unpack anywhere and run) and
# Tavorin-<version>-win64.exe (an installer made with NSIS, 64-bit: per user by default,
# per machine as an administrator's choice).
# The installer script is packaging/NSIS.template.in; tests/release checks both.
if(NOT TARGET tavorin)
  message(FATAL_ERROR "Include Packaging.cmake after platform/win32")
endif()

install(TARGETS tavorin RUNTIME DESTINATION .)
configure_file(${PROJECT_SOURCE_DIR}/packaging/README.txt.in ${PROJECT_BINARY_DIR}/README.txt
               @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/README.txt DESTINATION .)
# The MIT licence travels with every copy; .txt, so that a double click opens it.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)  # the installer's licence page

set(CPACK_PACKAGE_NAME Tavorin)
include(${PROJECT_SOURCE_DIR}/packaging/identity.cmake)
set(CPACK_PACKAGE_VENDOR "${TAVORIN_PACKAGE_VENDOR}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME "Tavorin-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Tavorin)
set(CPACK_GENERATOR ZIP NSIS64)
# Ship without the debugging sections the static runtime brings along (half the file).
set(CPACK_STRIP_FILES ON)

# NSIS: our own installer script in place of CPack's stock one.
set(CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging)
set(CPACK_TAVORIN_ICON ${PROJECT_SOURCE_DIR}/assets/clock.ico)
set(CPACK_TAVORIN_VERSION_QUAD
    "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")

include(CPack)
