# Read by cpack for each generator: the Debian package links Inter from fonts-inter, every other
# package carries the bundled copy.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_COMPONENTS_ALL podem system_font_links)
else()
  set(CPACK_COMPONENTS_ALL podem bundled_fonts)
endif()
