# The web page's resource root and icons (target qbp_web_assets, built by scripts/web.sh, not by
# default): ${CMAKE_BINARY_DIR}/web-assets/root, made from this build's resource root by
# make_page_assets.sh (lighter sheets, pictures, font and sounds under the same names), and the
# page's icons at 192 and 512 pixels from the game's icon. The desktop's resource root is left as it is.

find_program(QBP_PNGQUANT pngquant)
find_program(QBP_OGGENC oggenc)
execute_process(COMMAND /usr/bin/python3 -c "import fontTools.subset" RESULT_VARIABLE no_font_tools
                OUTPUT_QUIET ERROR_QUIET)
if(NOT QBP_PNGQUANT OR NOT QBP_OGGENC OR no_font_tools)
    # scripts/web.sh installs them (scripts/web-packages.txt); a build without them has no page.
    return()
endif()

set(QBP_WEB_ASSETS_DIR ${CMAKE_BINARY_DIR}/web-assets)
set(web_root ${QBP_WEB_ASSETS_DIR}/root)
set(web_stamp ${QBP_WEB_ASSETS_DIR}/root.stamp)
# About what a phone's window draws (a 412-pixel-wide page at 2.6 device pixels a pixel: 1.7).
set(QBP_WEB_PIXELS_PER_UNIT 1.5 CACHE STRING "Pixels per design unit of the web page's sheets and bitmap font")
file(GLOB_RECURSE web_art CONFIGURE_DEPENDS ${QBP_ASSET_SOURCE_DIR}/art/block_marl_*/*.svg)
add_custom_command(
    OUTPUT ${web_stamp}
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/web/make_page_assets.sh ${QBP_RESOURCE_ROOT} ${web_root}
            $<TARGET_FILE:qbp_assettool> ${QBP_ASSET_SOURCE_DIR}/art ${QBP_WEB_PIXELS_PER_UNIT}
            ${QBP_BITMAP_FONT_SOURCE} ${QBP_ASSET_SOURCE_DIR}/fonts/bitmap_charset.txt ${QBP_BITMAP_FONT_PIXELS}
    COMMAND ${CMAKE_COMMAND} -E touch ${web_stamp}
    DEPENDS qbp_assets qbp_assettool ${outputs} ${web_art} ${CMAKE_CURRENT_SOURCE_DIR}/web/make_page_assets.sh
    COMMENT "Making the web page's resource root"
    VERBATIM)
set(web_icons)
foreach(size 192 512)
    set(icon ${QBP_WEB_ASSETS_DIR}/icon-${size}.png)
    add_custom_command(
        OUTPUT ${icon}
        COMMAND qbp_assettool icon ${icon_svg} ${size} ${icon}
        DEPENDS qbp_assettool ${icon_svg}
        COMMENT "Drawing the page's ${size} px icon"
        VERBATIM)
    list(APPEND web_icons ${icon})
endforeach()
add_custom_target(qbp_web_assets DEPENDS ${web_stamp} ${web_icons})
