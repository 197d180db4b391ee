# Installing the game as a Linux desktop expects it, and the Debian package.
#
#   cmake --install BUILD [--prefix PREFIX]   bin/codeferret, share/codeferret/CODEFERR.HLP,
#                                             the desktop entry, icons, manual page, AppStream file
#   cpack -G DEB  (in BUILD; `make deb`)      the same as codeferret_VERSION_ARCH.deb, with the
#                                             game in /usr/games as Debian keeps games
#                                             (tools/build/make_deb.sh sets CMAKE_INSTALL_BINDIR=games)
#
# The game finds its help file in ../share/codeferret from its executable
# (platform/files/text_file.cpp), so the installation may be moved as a whole;
# bin/ and games/ are both one level below the prefix.

include(GNUInstallDirs)

set(CODEFERRET_HOMEPAGE "https://codeferret.example.org"
    CACHE STRING "The game's home page, named in the AppStream file and the package")
# The AppStream component id: the home page's domain reversed.
set(CODEFERRET_APP_ID "org.example.codeferret" CACHE STRING "The game's AppStream id")
# How the desktop entry starts the game: by name on PATH, or (for Debian's
# /usr/games, not on every desktop session's PATH) by its full path.
set(CODEFERRET_DESKTOP_EXEC "codeferret" CACHE STRING "The Exec line of the desktop entry")
set(CODEFERRET_RELEASE_DATE "2026-12-20")
set(CODEFERRET_PACKAGING ${CMAKE_CURRENT_SOURCE_DIR}/packaging)

# The icon tool draws the icons in packaging/icons from the game's own peg
# picture; it runs the program headless, and deflates the PNGs with zlib.
if(TARGET make_icons)
  find_package(ZLIB)
  if(ZLIB_FOUND)
    target_link_libraries(make_icons PRIVATE cf_game cf_headless cf_platform ZLIB::ZLIB)
  else()
    # Without zlib (the web build's compiler has none) the tool is left out.
    set_target_properties(make_icons PROPERTIES EXCLUDE_FROM_ALL TRUE)
  endif()
endif()

# The data folder as the program looks for it, relative to its executable.
file(RELATIVE_PATH CODEFERRET_DATA_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/codeferret)
set_property(SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/platform/files/text_file.cpp APPEND PROPERTY COMPILE_DEFINITIONS
             CODEFERRET_DATA_FROM_BIN="${CODEFERRET_DATA_FROM_BIN}")

# Files made at configure time: the AppStream file with this version, and
# the manual page and changelog compressed as Debian wants them.
set(CODEFERRET_GENERATED ${CMAKE_CURRENT_BINARY_DIR}/packaging)
configure_file(${CODEFERRET_PACKAGING}/codeferret.metainfo.xml.in ${CODEFERRET_GENERATED}/${CODEFERRET_APP_ID}.metainfo.xml
               @ONLY)
configure_file(${CODEFERRET_PACKAGING}/codeferret.desktop.in ${CODEFERRET_GENERATED}/codeferret.desktop @ONLY)
find_program(GZIP_PROGRAM gzip REQUIRED)
foreach(pair "codeferret.6|codeferret.6.gz" "changelog|changelog.gz")
  string(REPLACE "|" ";" pair ${pair})
  list(GET pair 0 from)
  list(GET pair 1 to)
  execute_process(COMMAND ${GZIP_PROGRAM} -9nc ${CODEFERRET_PACKAGING}/${from}
                  OUTPUT_FILE ${CODEFERRET_GENERATED}/${to} COMMAND_ERROR_IS_FATAL ANY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CODEFERRET_PACKAGING}/${from})
endforeach()

if(TARGET codeferret)
  install(TARGETS codeferret RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/data/CODEFERR.HLP DESTINATION ${CMAKE_INSTALL_DATADIR}/codeferret)
install(FILES ${CODEFERRET_GENERATED}/codeferret.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CODEFERRET_GENERATED}/${CODEFERRET_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${CODEFERRET_PACKAGING}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CODEFERRET_GENERATED}/codeferret.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# LICENSE goes with them: the closing screen names it as the licence in full.
install(FILES ${CODEFERRET_PACKAGING}/copyright ${CODEFERRET_GENERATED}/changelog.gz ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME codeferret)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Codeferret developers <codeferret@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "colour code-breaking game")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${CODEFERRET_HOMEPAGE})
# The libraries the game links, found by dpkg-shlibdeps (dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Debian's description: CPack puts the summary first and indents the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "The computer hides a code of 4 or 5 pegs drawn from 6, 7 or 8 colours, and
you have ten rows to break it; after each guess black and white squares tell
how many pegs are right in colour and place, or in colour only. In Duel you
also hide a code of your own, and the computer breaks it row for row with
you.

A faithful port of a DOS game: the 640 x 350 sixteen-colour screen, its
texts and the PC speaker's clicks and beeps, in a window, played with the
mouse or the keyboard.")
include(CPack)

# The checks: the committed icons are the tool's, and the package as a
# player gets it (tests/package/package_test.sh).
if(CODEFERRET_TESTS AND TARGET make_icons)
  add_test(NAME package.icons COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/package/icons_test.sh
                                      $<TARGET_FILE:make_icons>)
endif()
if(CODEFERRET_TESTS AND CODEFERRET_SDL)
  add_test(NAME package.deb
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/package/package_test.sh ${CMAKE_CURRENT_BINARY_DIR}/package-deb
                   $<TARGET_FILE:codeferret-headless>)
  # Alone: it builds the game once more, then plays its window against exact tone lengths.
  set_tests_properties(package.deb PROPERTIES RUN_SERIAL TRUE TIMEOUT 1200)
endif()
