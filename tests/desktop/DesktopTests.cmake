# The desktop suite also runs the built program as a child process.
if(TARGET test_desktop AND TARGET quill-block-puzzle)
    target_compile_definitions(test_desktop PRIVATE QBP_PROGRAM="$<TARGET_FILE:quill-block-puzzle>")
    add_dependencies(test_desktop quill-block-puzzle)
endif()
