# What `cmake --install` puts under the prefix besides the binary and assets/: the desktop entry,
# the icon (drawn by packaging/make_icon.cpp at build time) and the AppStream metadata; and the
# Debian package CPack makes of it all.
set(VB_APP_ID org.voltbench.Voltbench)

if(VB_BUILD_RENDER)
  add_executable(vb_make_icon ${PROJECT_SOURCE_DIR}/packaging/make_icon.cpp)
  target_compile_options(vb_make_icon PRIVATE ${VB_WARNINGS})
  target_link_libraries(vb_make_icon PRIVATE vb_render)
  set(VB_ICON ${CMAKE_BINARY_DIR}/packaging/${VB_APP_ID}.png)
  add_custom_command(OUTPUT ${VB_ICON}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND vb_make_icon ${VB_ICON}
    DEPENDS vb_make_icon
    COMMENT "Drawing the game's icon")
  add_custom_target(vb_icon ALL DEPENDS ${VB_ICON})
  install(FILES ${VB_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
endif()

configure_file(${PROJECT_SOURCE_DIR}/packaging/${VB_APP_ID}.metainfo.xml
               ${CMAKE_BINARY_DIR}/packaging/${VB_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${VB_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${VB_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/NOTICE.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# `cpack -G DEB` in a build folder (or `cmake --build … --target package`) makes
# voltbench_<version>_<arch>.deb; `apt install ./voltbench_*.deb` pulls the shared libraries the
# binary links (found by dpkg-shlibdeps) and the font the text is drawn in.
set(CPACK_PACKAGE_NAME voltbench)
set(CPACK_PACKAGE_VENDOR "The Voltbench developers")
set(CPACK_PACKAGE_CONTACT "The Voltbench developers <voltbench@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "first-person computer repair shop game")
set(CPACK_PACKAGE_DESCRIPTION "Run a small computer repair shop: read repair orders in the mail client, \
carry the customer's PC to the bench, replace its damaged parts, install the OS, deliver it and get paid. \
Plays with mouse and keyboard, touch or a game controller.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY voltbench)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
