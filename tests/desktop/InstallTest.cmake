# Installs the build into a fresh prefix and runs the installed program headless from there:
# first on the installed share/ resources, then on an assets folder beside the program, and last
# with no resources in the prefix at all, when it must refuse to start rather than fall back on
# the build tree's resources.
# Arguments: -DBUILD_DIR=... -DPREFIX=...
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE error)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${error}")
endif()

set(program ${PREFIX}/bin/quill-block-puzzle)
set(assets ${PREFIX}/share/quill-block-puzzle/assets)
foreach(file ${program} ${assets}/hd_textures/block_marl_ui_0.plist ${assets}/hd_textures/fonts/11S0BLT.TTF
             ${assets}/hd_textures/fonts/11S0BLT.LICENSE.txt ${assets}/hd_textures/fonts/font_02-export2x.LICENSE.txt)
    if(NOT EXISTS ${file})
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()

function(run_installed expected_code expected_text)
    execute_process(COMMAND ${program} --headless --frames 5 --data-dir ${PREFIX}/data
                            --screenshot-dir ${PREFIX}/frames --screenshot-every 5
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT code EQUAL expected_code OR NOT "${out}${err}" MATCHES "${expected_text}")
        message(FATAL_ERROR "installed program: exit ${code}, wanted ${expected_code} and \"${expected_text}\"\n"
                            "stdout: ${out}\nstderr: ${err}")
    endif()
endfunction()

run_installed(0 "1 frames saved")
file(RENAME ${assets} ${PREFIX}/bin/assets)
run_installed(0 "1 frames saved")
file(REMOVE_RECURSE ${PREFIX}/bin/assets)
run_installed(1 "resources were not found")
file(REMOVE_RECURSE ${PREFIX})
