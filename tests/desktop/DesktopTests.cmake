# The desktop suite also runs the built program as a child process.
if(TARGET test_desktop AND TARGET quill-block-puzzle)
    target_compile_definitions(test_desktop PRIVATE QBP_PROGRAM="$<TARGET_FILE:quill-block-puzzle>"
                                                    QBP_RESOURCE_ROOT="${QBP_RESOURCE_ROOT}")
    add_dependencies(test_desktop quill-block-puzzle)
endif()

# The player that the kill test of the saves starts and kills, again and again.
if(TARGET test_desktop AND TARGET qbp_desktop)
    add_executable(qbp_killed_player ${PROJECT_SOURCE_DIR}/tests/save_kill/KilledPlayer.cpp)
    target_link_libraries(qbp_killed_player PRIVATE qbp_desktop)
    target_compile_definitions(test_desktop PRIVATE QBP_KILLED_PLAYER="$<TARGET_FILE:qbp_killed_player>")
    add_dependencies(test_desktop qbp_killed_player)
endif()

if(TARGET quill-block-puzzle)
    # The prefix lies outside the build tree: a program there counts as installed.
    string(MD5 build_hash ${CMAKE_BINARY_DIR})
    add_test(NAME Desktop.InstalledProgramFindsItsResourcesInItsPrefix
             COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DPREFIX=/tmp/qbp-install-test-${build_hash}
                     -P ${CMAKE_CURRENT_LIST_DIR}/InstallTest.cmake)
    find_program(QBP_DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
    find_program(QBP_APPSTREAMCLI appstreamcli REQUIRED)
    string(REPLACE ";" "," icon_sizes "${QBP_ICON_SIZES}")
    add_test(NAME Desktop.InstalledLauncherEntryMetainfoAndIconsValidate
             COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DPREFIX=/tmp/qbp-entry-test-${build_hash}
                     -DAPP_ID=${QBP_APP_ID} -DICON_SIZES=${icon_sizes}
                     -DSCREENSHOT=${PROJECT_SOURCE_DIR}/docs/screenshot-board.png
                     -DDESKTOP_FILE_VALIDATE=${QBP_DESKTOP_FILE_VALIDATE} -DAPPSTREAMCLI=${QBP_APPSTREAMCLI}
                     -P ${CMAKE_CURRENT_LIST_DIR}/DesktopEntryTest.cmake)
endif()
