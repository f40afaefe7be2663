# Read by cpack for each generator. A Debian package needs the Debian layout: a package of the
# plain layout would put the configuration file into /usr/bin.
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT CPACK_PELMORIX_DEBIAN_LAYOUT)
  message(FATAL_ERROR "pelmorix: this build has the plain install layout. Build the Debian "
                      "package with scripts/package.sh, or configure with "
                      "-DPELMORIX_DEBIAN_LAYOUT=ON -DCMAKE_INSTALL_PREFIX=/usr.")
endif()
