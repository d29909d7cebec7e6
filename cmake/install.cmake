# Installation and the Debian package: the three programs, their man pages,
# and a fresh office folder as rix-setup makes it (help text, its index, the
# sample set, the default configuration) for looking at or copying.
include(GNUInstallDirs)

install(TARGETS rix rix-setup rix-office RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

foreach(page rix rix-setup rix-office)
  configure_file(${CMAKE_SOURCE_DIR}/data/man/${page}.1 ${CMAKE_BINARY_DIR}/man/${page}.1 @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/man/${page}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# The folder is made by the set-up program itself after each build of it, so
# it always holds what that program writes.
set(RIX_TEMPLATE_OFFICE ${CMAKE_BINARY_DIR}/share/office)
add_custom_command(TARGET rix-setup POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${RIX_TEMPLATE_OFFICE}
  COMMAND $<TARGET_FILE:rix-setup> ${RIX_TEMPLATE_OFFICE}
  COMMENT "A fresh office folder for installation")
# Without its identity: each office makes its own at set-up, and two offices
# copied from one folder would otherwise share one.
install(DIRECTORY ${RIX_TEMPLATE_OFFICE}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/rix/office
        PATTERN OFFICE.ID EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "RIX maintainers <rix@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keyboard-driven appointment book for a small office")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "An 80x25 terminal appointment book for one desk: providers, calendars,\n services, client folders, schedules, slips, archives and exports, kept in\n dBASE III record files. rix-setup makes an office folder; rix-office checks,\n repairs and reads one from scripts.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the programs link (ncursesw, libcrypt, libical) as dpkg finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
