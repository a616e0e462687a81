# What `cmake --install` puts under the prefix (GNUInstallDirs places, so any prefix works), the
# `game` target that builds exactly what the installed game needs, and where the installed
# executable finds its assets. Included at the end of the top-level CMakeLists.txt, once every
# target exists.
set(PODEM_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(PODEM_APP_ID com.mossgate.podem3)
set(PODEM_ASSET_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/podem/assets)
set(PODEM_MODULE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/podem)
set(generated_assets ${PROJECT_BINARY_DIR}/assets)

# The installed executable looks for its assets and modules relative to its own folder, so a moved
# prefix still works. All are relative to the prefix, so the paths between them are fixed.
file(RELATIVE_PATH installed_asset_dir /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${PODEM_ASSET_INSTALL_DIR})
file(RELATIVE_PATH installed_module_dir /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${PODEM_MODULE_INSTALL_DIR})
target_compile_definitions(podem_engine PRIVATE PODEM_INSTALLED_ASSET_DIR="${installed_asset_dir}"
                                                PODEM_INSTALLED_MODULE_DIR="${installed_module_dir}")

# The release date of this version comes from the AppStream release list, the one place it is kept.
file(STRINGS ${PODEM_PACKAGING_DIR}/${PODEM_APP_ID}.metainfo.xml release_line
     REGEX "<release version=\"${PROJECT_VERSION}\" date=\"[0-9-]+\"")
if(NOT release_line MATCHES "date=\"([0-9-]+)\"")
  message(FATAL_ERROR "packaging/${PODEM_APP_ID}.metainfo.xml has no release ${PROJECT_VERSION} with a date")
endif()
set(PODEM_RELEASE_DATE ${CMAKE_MATCH_1})

# The manual page lists the options `podem --help` prints; compressed as Debian ships manual pages.
set(man_page ${PROJECT_BINARY_DIR}/packaging/podem.6)
find_program(GZIP_EXECUTABLE gzip REQUIRED)
add_custom_command(OUTPUT ${man_page}.gz
                   COMMAND ${CMAKE_COMMAND} -DPODEM=$<TARGET_FILE:podem> -DTEMPLATE=${PODEM_PACKAGING_DIR}/podem.6.in
                           -DOUTPUT=${man_page} -DVERSION=${PROJECT_VERSION} -DRELEASE_DATE=${PODEM_RELEASE_DATE}
                           -P ${PODEM_PACKAGING_DIR}/man_page.cmake
                   COMMAND ${GZIP_EXECUTABLE} -9nf ${man_page}
                   DEPENDS podem ${PODEM_PACKAGING_DIR}/podem.6.in ${PODEM_PACKAGING_DIR}/man_page.cmake
                   COMMENT "Writing the manual page podem.6" VERBATIM)
add_custom_target(podem_man_page ALL DEPENDS ${man_page}.gz)

# `game`: the executable, its modules, its assets and its manual page; what `make run` builds, and
# everything the install rules below read.
add_custom_target(game)
add_dependencies(game podem podem_music_module podem_http_module podem_fonts podem_man_page)
if(TARGET podem_generated_assets)
  add_dependencies(game podem_generated_assets)
endif()

install(TARGETS podem RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS podem_music_module podem_http_module LIBRARY DESTINATION ${PODEM_MODULE_INSTALL_DIR})
# The whole generated asset folder except CMake's own files, the asset builder's stamp, the theme
# icons (installed to their standard place below) and the fonts (next).
install(DIRECTORY ${generated_assets}/ DESTINATION ${PODEM_ASSET_INSTALL_DIR}
        PATTERN CMakeFiles EXCLUDE PATTERN *.cmake EXCLUDE PATTERN .* EXCLUDE PATTERN hicolor EXCLUDE
        PATTERN fonts EXCLUDE)
install(FILES ${PODEM_PACKAGING_DIR}/${PODEM_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PODEM_PACKAGING_DIR}/${PODEM_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${man_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# Inter. A plain install carries its own copy, so any prefix works on any system. The Debian
# package instead depends on fonts-inter and links to its files (component system_font_links,
# chosen in packaging/cpack_generator_settings.cmake): one copy on the system, kept up to date by
# Debian, and the game still reads the same folder.
install(DIRECTORY ${generated_assets}/fonts DESTINATION ${PODEM_ASSET_INSTALL_DIR} COMPONENT bundled_fonts)
file(RELATIVE_PATH system_font_link /usr/${PODEM_ASSET_INSTALL_DIR}/fonts ${PODEM_INTER_DIR})
install(CODE "
  file(GLOB fonts \"${generated_assets}/fonts/*.otf\")
  set(folder \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${PODEM_ASSET_INSTALL_DIR}/fonts\")
  file(MAKE_DIRECTORY \"\${folder}\")
  foreach(font IN LISTS fonts)
    get_filename_component(name \"\${font}\" NAME)
    file(CREATE_LINK \"${system_font_link}/\${name}\" \"\${folder}/\${name}\" SYMBOLIC)
  endforeach()"
        COMPONENT system_font_links EXCLUDE_FROM_ALL)

# Theme icons: the asset builder writes them under icons/hicolor. The paths are named one by one
# so that, once the builder is part of the tree, a missing icon fails the install loudly; a tree
# without the builder has no icons to install and says so here.
set(PODEM_ICON_SIZES 16 22 24 32 48 64 128 256 512)
if(TARGET podem_generated_assets)
  foreach(size IN LISTS PODEM_ICON_SIZES)
    install(FILES ${generated_assets}/icons/hicolor/${size}x${size}/apps/podem.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  install(FILES ${generated_assets}/icons/hicolor/scalable/apps/podem.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
else()
  message(STATUS "No asset builder in this tree: the hicolor icons are not installed")
endif()
