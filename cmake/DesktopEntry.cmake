# The desktop launcher entry: the .desktop file, the AppStream metainfo and the icons at the hicolor
# sizes. The identifiers and the address of the published screenshot are build settings, like the
# host application's names.
set(QBP_APP_ID "org.quillblockpuzzle.QuillBlockPuzzle" CACHE STRING
    "Reverse-DNS identifier of the desktop application (AppStream component id and .desktop file name)")
set(QBP_HOMEPAGE_URL "https://quillblockpuzzle.org" CACHE STRING "The game's home page")
set(QBP_SCREENSHOT_URL "${QBP_HOMEPAGE_URL}/screenshots/board.png" CACHE STRING
    "Web address of the screenshot the software centres show (docs/screenshot-board.png, published)")
set(QBP_RELEASE_DATE "2026-12-24" CACHE STRING "Date of this version's release (YYYY-MM-DD)")

set(QBP_DESKTOP_ID "${QBP_APP_ID}.desktop")
set(QBP_DESKTOP_ENTRY_DIR ${CMAKE_BINARY_DIR}/desktop-entry)
set(QBP_DESKTOP_SOURCE_DIR ${PROJECT_SOURCE_DIR}/assets/desktop)
configure_file(${QBP_DESKTOP_SOURCE_DIR}/quill-block-puzzle.desktop ${QBP_DESKTOP_ENTRY_DIR}/${QBP_DESKTOP_ID} COPYONLY)
configure_file(${QBP_DESKTOP_SOURCE_DIR}/quill-block-puzzle.metainfo.xml.in
               ${QBP_DESKTOP_ENTRY_DIR}/${QBP_APP_ID}.metainfo.xml @ONLY)
# The icon sizes of the hicolor theme that launchers and software centres look up.
set(QBP_ICON_SIZES 16 24 32 48 64 128 256 512)
