# Installed like any desktop program: the executable in bin/, the page files in share/lumatrel/ (found from
# the executable as ../share/lumatrel/), a menu entry, an icon and AppStream metadata. `make package` (or
# cpack in the build folder) makes a .deb whose dependencies dpkg-shlibdeps reads off the binary.
include(GNUInstallDirs)

# Installing (and cpack) needs the program, not every test and benchmark: `make package` builds first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(LUMATREL_APP_ID org.lumatrel.Lumatrel)
set(LUMATREL_DESKTOP_DIR ${CMAKE_SOURCE_DIR}/data/desktop)

install(TARGETS lumatrel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The executable looks for its page files at ../share/lumatrel/: bin and data must stay siblings.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/lumatrel
    PATTERN desktop EXCLUDE)
install(FILES ${LUMATREL_DESKTOP_DIR}/${LUMATREL_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${LUMATREL_DESKTOP_DIR}/lumatrel.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${LUMATREL_DESKTOP_DIR}/${LUMATREL_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumatrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Lumatrel")
set(CPACK_PACKAGE_CONTACT "Lumatrel developers <lumatrel@orvane.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Docked sidebar: text clips, quick paste, links, system tools")
set(CPACK_PACKAGE_DESCRIPTION "A narrow always-on-top sidebar at the left screen edge that hides to a \
4-pixel strip. Text dropped on it is kept as a clip file; Ctrl+1 ... Ctrl+9 type stored snippets; link \
groups, maintenance tools, a hardware report and a month calendar with Chinese lunar dates. The interface \
speaks Simplified Chinese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not seen by dpkg-shlibdeps: the xcb platform plugin Qt loads at run time, the Chinese captions' fonts,
# and xdg-open for addresses and files.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-noto-cjk, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "http://www.orvane.example/")
include(CPack)
