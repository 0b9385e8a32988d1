# Installation: `make install PREFIX=…` (cmake --install) and the Debian package (cpack, `make package`).
#   bin/orvane, bin/orvane-cli         the programs; they find the movie renderer through their RUNPATH
#   lib/orvane/                         the movie renderer library, private to Orvane
#   share/orvane/                       the library vevevev/, the demo song and the demo photos (read only)
#   share/applications, share/icons, share/metainfo   the desktop entry, icon and software-centre entry
set(ORVANE_PRIVATE_LIB_DIR lib/orvane)
set(ORVANE_RELEASE_DATE 2026-12-13)

set_target_properties(orvane-cli PROPERTIES INSTALL_RPATH "$ORIGIN/../${ORVANE_PRIVATE_LIB_DIR}")
install(TARGETS orvane-cli RUNTIME DESTINATION bin)
install(TARGETS orvane_rlottie LIBRARY DESTINATION ${ORVANE_PRIVATE_LIB_DIR})
# What the sample-library step writes beside the executables in the build tree.
install(DIRECTORY ${ORVANE_PROGRAM_DIR}/vevevev ${ORVANE_PROGRAM_DIR}/yinyuegeciwenjian
                  ${ORVANE_PROGRAM_DIR}/demo-photos
        DESTINATION share/orvane)

if(TARGET orvane)
    set_target_properties(orvane PROPERTIES INSTALL_RPATH "$ORIGIN/../${ORVANE_PRIVATE_LIB_DIR}")
    install(TARGETS orvane RUNTIME DESTINATION bin)
    install(FILES ${CMAKE_SOURCE_DIR}/packaging/orvane.desktop DESTINATION share/applications)
    install(DIRECTORY ${ORVANE_ICON_THEME} DESTINATION share/icons)
    configure_file(${CMAKE_SOURCE_DIR}/packaging/org.orvane.Orvane.metainfo.xml.in
                   ${CMAKE_BINARY_DIR}/packaging/org.orvane.Orvane.metainfo.xml @ONLY)
    install(FILES ${CMAKE_BINARY_DIR}/packaging/org.orvane.Orvane.metainfo.xml DESTINATION share/metainfo)
endif()

# The package's documents: the copyright and a compressed change log, as Debian expects them.
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
execute_process(COMMAND gzip -9nc ${CMAKE_BINARY_DIR}/packaging/changelog
                OUTPUT_FILE ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION share/doc/orvane)

# `make uninstall`: removes what the last install wrote, from its manifest.
add_custom_target(uninstall
    COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt -P
            ${CMAKE_SOURCE_DIR}/cmake/uninstall.cmake
    COMMENT "Removing the files of the last install"
    VERBATIM)

# The Debian package, installing under /usr; its dependencies come from the binaries (dpkg-shlibdeps).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Orvane")
set(CPACK_PACKAGE_CONTACT "Orvane developers <dev@orvane.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE ORVANE_DEB_ARCH OUTPUT_STRIP_TRAILING_WHITESPACE
                ERROR_QUIET)
if(ORVANE_DEB_ARCH)
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${ORVANE_DEB_ARCH})
endif()
set(CPACK_DEBIAN_FILE_NAME "orvane_${PROJECT_VERSION}_${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}.deb")
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/bin)
# Loaded at run time, so dpkg-shlibdeps cannot see them: the window system plugins and the CJK font the
# texts are drawn in.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-wqy-microhei | fonts-noto-cjk")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "music photo album maker for VCD, SVCD and DVD")
# The package's synopsis is the summary; the long description follows it.
set(CPACK_PACKAGE_DESCRIPTION "Orvane is an authoring tool for photo studios. It imports JPG photos, MP3
music and LRC lyrics, places the photos into animated templates, lets the
studio correct the placement, crop photos and add effects and backgrounds,
previews the album with its music and lyrics, and renders it into an MPEG
file for VCD, SVCD or DVD. orvane-cli does the same work without windows.")
include(CPack)
