# Extras of test_host: the JNI round trip starts a JVM in the test and calls two small Java classes of
# ours, generated at the class paths the build settings give and compiled here with the JDK's javac.
find_package(Java 17 REQUIRED COMPONENTS Development)

set(java_sources ${CMAKE_CURRENT_BINARY_DIR}/host_java/src)
set(java_classes ${CMAKE_CURRENT_BINARY_DIR}/host_java/classes)

# qbp_test_java_class(CLASS_PATH TEMPLATE OUT_VAR): writes the template as the class named by the path.
function(qbp_test_java_class class_path template out_var)
    if(class_path MATCHES "^(.+)/([^/]+)$")
        string(REPLACE "/" "." package "${CMAKE_MATCH_1}")
        set(QBP_JAVA_PACKAGE_LINE "package ${package};")
        set(QBP_JAVA_CLASS "${CMAKE_MATCH_2}")
    else()
        set(QBP_JAVA_PACKAGE_LINE "")
        set(QBP_JAVA_CLASS "${class_path}")
    endif()
    set(out ${java_sources}/${class_path}.java)
    configure_file(${template} ${out} @ONLY)
    set(${out_var} ${out} PARENT_SCOPE)
endfunction()

qbp_test_java_class(${QBP_HOST_BRIDGE_CLASS} ${PROJECT_SOURCE_DIR}/tests/host/HostBridge.java.in bridge_java)
qbp_test_java_class(${QBP_HOST_ACTIVITY_CLASS} ${PROJECT_SOURCE_DIR}/tests/host/HostActivity.java.in activity_java)

add_custom_command(
    OUTPUT ${java_classes}/.built
    COMMAND ${CMAKE_COMMAND} -E make_directory ${java_classes}
    COMMAND ${Java_JAVAC_EXECUTABLE} -encoding UTF-8 -d ${java_classes} ${bridge_java} ${activity_java}
    COMMAND ${CMAKE_COMMAND} -E touch ${java_classes}/.built
    DEPENDS ${bridge_java} ${activity_java}
    COMMENT "Compiling the Java classes of the host bridge test")
add_custom_target(test_host_java DEPENDS ${java_classes}/.built)
add_dependencies(test_host test_host_java)

# Only this test starts a JVM, so only it links libjvm; the build tree's rpath finds it at run time.
target_link_libraries(test_host PRIVATE ${JAVA_JVM_LIBRARY} ${CMAKE_DL_LIBS})
get_filename_component(jvm_dir "${JAVA_JVM_LIBRARY}" DIRECTORY)
set_target_properties(test_host PROPERTIES BUILD_RPATH "${jvm_dir}")
target_compile_definitions(test_host PRIVATE QBP_TEST_JAVA_CLASSPATH="${java_classes}")

# The start hook's test: the game's shared library, loaded into the same kind of JVM. It links the
# library itself (not the static layers), so the test sees the very instances the hook made.
if(TARGET qbp_game_shared)
    add_executable(test_host_start ${PROJECT_SOURCE_DIR}/tests/host_start/HostStartHookTest.cpp
                                   ${PROJECT_SOURCE_DIR}/tests/host/TestJvm.cpp)
    target_include_directories(test_host_start PRIVATE ${PROJECT_SOURCE_DIR}
        $<TARGET_PROPERTY:qbp_host,INTERFACE_INCLUDE_DIRECTORIES>)
    target_link_libraries(test_host_start PRIVATE qbp_game_shared ${JAVA_JVM_LIBRARY} GTest::gtest_main)
    set_target_properties(test_host_start PROPERTIES BUILD_RPATH "${jvm_dir}")
    target_compile_definitions(test_host_start PRIVATE
        QBP_TEST_JAVA_CLASSPATH="${java_classes}"
        QBP_GAME_LIBRARY_PATH="$<TARGET_FILE:qbp_game_shared>")
    add_dependencies(test_host_start test_host_java)
    gtest_discover_tests(test_host_start DISCOVERY_TIMEOUT 120)
endif()
