# What `cmake --install` puts where a desktop finds it, and the Debian
# package `cpack` makes of it. Texts, cards and icons of the interface are
# compiled into the program; fonts come from the system through fontconfig.
include_guard(GLOBAL)
include(GNUInstallDirs)

# The desktop entry, icon and metainfo are named after the application's
# reverse-domain identifier, as desktops and software centres expect.
set(ZELVI_APP_ID "${ZELVI_PACKAGE_NAME}")
configure_file(packaging/zelvi.desktop.in "${PROJECT_BINARY_DIR}/packaging/${ZELVI_APP_ID}.desktop" @ONLY)
configure_file(packaging/zelvi.metainfo.xml.in "${PROJECT_BINARY_DIR}/packaging/${ZELVI_APP_ID}.metainfo.xml" @ONLY)

install(TARGETS zelvi RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES "${PROJECT_BINARY_DIR}/packaging/${ZELVI_APP_ID}.desktop"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${PROJECT_BINARY_DIR}/packaging/${ZELVI_APP_ID}.metainfo.xml"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon: our drawing as it is, and rendered at the sizes of the icon theme.
set(icon_source "${PROJECT_SOURCE_DIR}/assets/app/zelvi.svg")
install(FILES "${icon_source}" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${ZELVI_APP_ID}.svg)
find_program(ZELVI_RSVG_CONVERT rsvg-convert)
if(ZELVI_RSVG_CONVERT)
  set(icon_pngs)
  foreach(size 16 22 24 32 48 64 128 256 512)
    set(png "${PROJECT_BINARY_DIR}/packaging/icons/${size}/${ZELVI_APP_ID}.png")
    add_custom_command(OUTPUT "${png}"
                       COMMAND ${CMAKE_COMMAND} -E make_directory "${PROJECT_BINARY_DIR}/packaging/icons/${size}"
                       COMMAND ${ZELVI_RSVG_CONVERT} -w ${size} -h ${size} -o "${png}" "${icon_source}"
                       DEPENDS "${icon_source}" COMMENT "Rendering the ${size} px icon" VERBATIM)
    list(APPEND icon_pngs "${png}")
    install(FILES "${png}" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(zelvi_icons ALL DEPENDS ${icon_pngs})
else()
  message(WARNING "rsvg-convert not found (librsvg2-bin): only the scalable icon is installed")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelvi)
set(CPACK_PACKAGE_VENDOR "${ZELVI_COMPANY_NAME}")
set(CPACK_PACKAGE_CONTACT "${ZELVI_CONTACT_ADDRESS}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Pass-the-phone party quiz")
set(CPACK_PACKAGE_DESCRIPTION "Two to twenty friends share one device: each player in turn answers a
question card in secret, the others guess what was chosen.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Texts are drawn with Roboto and Noto, titles with Comfortaa, found at run
# time; CJK and colour emoji faces are large and the game falls back without
# them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-roboto, fonts-noto-core, fonts-comfortaa")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, fonts-noto-color-emoji, fonts-dejavu-core")
include(CPack)
