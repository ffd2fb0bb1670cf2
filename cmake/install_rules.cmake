# What `make install` (cmake --install) puts where, under CMAKE_INSTALL_PREFIX
# (and DESTDIR when staging), and the Debian package `make deb` builds from it
# (CPack's DEB generator, installing under /usr).
include(GNUInstallDirs)

install(TARGETS nvadpd1 nvcdpd1 nvdb RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES man/nvadpd1.1 man/nvcdpd1.1 man/nvdb.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES man/PARM.OVL.5 DESTINATION ${CMAKE_INSTALL_MANDIR}/man5)
install(FILES completion/nvdb DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The demo data and the script that lays out a demo directory from it.
install(FILES demo/airports.csv demo/aircraft.csv DESTINATION ${CMAKE_INSTALL_DATADIR}/nvkit)
install(PROGRAMS tools/make_demo.sh DESTINATION ${CMAKE_INSTALL_DATADIR}/nvkit)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nvkit)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "airport and aircraft data base managers for the terminal")
set(CPACK_PACKAGE_DESCRIPTION
  "NV-KIT's two full-screen, text-mode data base managers, nvadpd1 (airports)
and nvcdpd1 (aircraft), drawn as an 80 x 25 PC text screen in a modern
terminal, and nvdb, which makes, imports, exports, checks and re-indexes
their data base files from the command line.")
set(CPACK_PACKAGE_CONTACT "NV-KIT developers")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION database)
# The run-time dependencies from the libraries the programs link (the ncurses
# library, the C and C++ run-time), worked out by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "bash-completion, cups-bsd")
include(CPack)
