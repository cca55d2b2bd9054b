# The manual page, the Debian copyright and changelog, and the Debian package.
# `./dev package` builds the package from the `package` preset, which puts the
# binary in /usr/games; `cmake --install` from any other build keeps bin/.

# Compressed without name or time stamp, so the same page gives the same bytes.
find_program(GZIP gzip REQUIRED)
set(packaged_docs ${CMAKE_BINARY_DIR}/dist)
add_custom_command(
  OUTPUT ${packaged_docs}/bolvane.6.gz ${packaged_docs}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${packaged_docs}
  COMMAND ${GZIP} -9n -c ${CMAKE_SOURCE_DIR}/dist/bolvane.6 > ${packaged_docs}/bolvane.6.gz
  COMMAND ${GZIP} -9n -c ${CMAKE_SOURCE_DIR}/dist/changelog > ${packaged_docs}/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/dist/bolvane.6 ${CMAKE_SOURCE_DIR}/dist/changelog
  COMMENT "Compressing the manual page and the changelog")
add_custom_target(bolvane_docs ALL DEPENDS ${packaged_docs}/bolvane.6.gz ${packaged_docs}/changelog.gz)

install(FILES ${packaged_docs}/bolvane.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES dist/copyright ${packaged_docs}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bolvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Bolvane developers")
set(CPACK_PACKAGE_CONTACT "Bolvane developers <bolvane@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "triple five-dice scoring game for one to eight players")
# The summary above is the synopsis line; CPack indents this part below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Bolvane is the triple form of the classic five-dice scoring game, for one to
eight players, each a person or a computer player. Every player fills three
columns of thirteen categories that count once, twice and three times, so a
game lasts 39 turns per player.

It keeps a high-score table, player lists saved in ten slots, options, the
rules and an undo of the last scoring, in one SQLite file per user.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/bolvane/bolvane)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Speech Dispatcher's client is loaded at run time, only when speaking is
# switched on, so the linker never names it: the package recommends it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libspeechd2, speech-dispatcher")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
