# The Debian package: CPack's DEB generator over the same install rules as `cmake --install`
# (the program, its resources, the launcher entry, the icons and the AppStream metainfo), with what
# Debian adds: a man page made from --help by help2man, the copyright file with the fonts' licences,
# the changelog, and the dependencies dpkg-shlibdeps finds for the program. scripts/package.sh
# builds it into build/package/ and, with --test, checks it.
set(QBP_PACKAGE_MAINTAINER "Quill Block Puzzle developers <games@quillblockpuzzle.org>" CACHE STRING
    "Maintainer of the Debian package (name <address>)")
set(QBP_LICENSE "All-rights-reserved" CACHE STRING
    "The licence of the game's own code and art, as a short name of Debian's copyright format")
set(QBP_LICENSE_SUMMARY "The game's own code and art are not published under a licence yet." CACHE STRING
    "One line said of that licence in the package's copyright file")

set(QBP_PACKAGE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/quill-block-puzzle)
set(QBP_PACKAGE_DIR ${CMAKE_BINARY_DIR}/package-files)

# The changelog's date in the form Debian wants (RFC 2822), and the man page's, from the release
# date, so that the same sources make the same package.
execute_process(COMMAND date -u -R -d "${QBP_RELEASE_DATE} 00:00:00"
                OUTPUT_VARIABLE QBP_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE date_code)
execute_process(COMMAND date -u +%s -d "${QBP_RELEASE_DATE} 00:00:00"
                OUTPUT_VARIABLE release_epoch OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT date_code EQUAL 0)
    message(FATAL_ERROR "QBP_RELEASE_DATE is no date: ${QBP_RELEASE_DATE}")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${QBP_PACKAGE_DIR}/copyright @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${QBP_PACKAGE_DIR}/changelog @ONLY)

find_program(QBP_GZIP gzip REQUIRED)
find_program(QBP_HELP2MAN help2man)
set(man_page ${QBP_PACKAGE_DIR}/quill-block-puzzle.6)
add_custom_command(OUTPUT ${QBP_PACKAGE_DIR}/changelog.gz
                   COMMAND ${QBP_GZIP} -9nc ${QBP_PACKAGE_DIR}/changelog > ${QBP_PACKAGE_DIR}/changelog.gz
                   DEPENDS ${QBP_PACKAGE_DIR}/changelog VERBATIM)
set(package_outputs ${QBP_PACKAGE_DIR}/changelog.gz)
if(QBP_HELP2MAN)
    # Section 6, games; --no-discard-stderr is not needed: --help and --version print to stdout.
    add_custom_command(OUTPUT ${man_page}.gz
                       COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${release_epoch}
                               ${QBP_HELP2MAN} --no-info --section=6
                               "--name=place blocks on a board and clear full lines"
                               --output=${man_page} $<TARGET_FILE:quill-block-puzzle>
                       COMMAND ${QBP_GZIP} -9nf ${man_page}
                       DEPENDS quill-block-puzzle VERBATIM)
    list(APPEND package_outputs ${man_page}.gz)
    install(FILES ${man_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
    message(STATUS "help2man not found: no man page (scripts/package.sh needs one)")
endif()
add_custom_target(qbp_package_files ALL DEPENDS ${package_outputs})
# Debian keeps games in /usr/games: the program is reached there too, through a link beside the one
# in bin/ (which launchers and other systems' paths find).
file(CREATE_LINK ../${CMAKE_INSTALL_BINDIR}/quill-block-puzzle ${QBP_PACKAGE_DIR}/quill-block-puzzle SYMBOLIC)
install(FILES ${QBP_PACKAGE_DIR}/quill-block-puzzle DESTINATION games)
install(FILES ${QBP_PACKAGE_DIR}/copyright ${QBP_PACKAGE_DIR}/changelog.gz DESTINATION ${QBP_PACKAGE_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quill-block-puzzle)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT ${QBP_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QBP_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${QBP_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "block-placing puzzle game on an eight by eight board")
set(CPACK_PACKAGE_DESCRIPTION
    "Drag blocks from a holder of three onto an eight by eight board. Every full
row and column clears: each cleared line scores ten points and each placed
cell one. When none of the held blocks fits any more, the game is over.
The mouse, a touch screen, the keyboard and a gamepad all play; the running
game, the best score, daily statistics and a local leaderboard are kept
between launches.")
include(CPack)
