# CPack: `cpack -G DEB` in the build folder makes podem_<version>-1_<arch>.deb from the install
# rules in cmake/podem_install.cmake. Library dependencies come from dpkg-shlibdeps; what the game
# loads at run time without linking it is named here.
set(CPACK_PACKAGE_NAME podem)
set(CPACK_PACKAGE_VENDOR Mossgate)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_HOMEPAGE_URL https://mossgate.studio/)
set(CPACK_PACKAGE_CONTACT "Mossgate <podem@mossgate.studio>" CACHE STRING "Package maintainer")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-tap arcade game of orbits, hazard arcs and stolen stars")
set(CPACK_PACKAGE_DESCRIPTION
    "Your craft circles a centre on two or three orbits, and one input switches it to the next orbit.
Hazard arcs arrive in generated, validated patterns: leave an orbit before its arc arrives, and
leave late for graze points and a hotter multiplier. Pickups bend the rules between patterns,
flying saucers come to steal the sky's stars, and a local hall of fame keeps the best runs.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Inter is linked from fonts-inter rather than copied (see the font install rules).
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-inter)
# SDL opens libGL (X11) or libEGL (Wayland) and the Mesa drivers at run time; without them the
# game still runs, drawing through the window surface.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1, libegl1, libgl1-mesa-dri")

# One package from the chosen install components (which ones: cpack_generator_settings.cmake).
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack_generator_settings.cmake)
include(CPack)
