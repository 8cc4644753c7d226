# qv_tool_bundle(NAME
#     SOURCES file...            the bundle's own code
#     [LIBRARIES target...]      linked in; static ones (the framework) become part of the .so
#     EXPORTS symbol...          the only names the .so exports (C linkage, plain names)
#     INFO_PLIST file            becomes Contents/Info.plist
#     [RESOURCES folder]         its contents become Contents/Resources
#     [DESTINATION folder])      where NAME.qvtool is made; the build folder by default
#
# Builds the tool bundle NAME.qvtool: Contents/Info.plist, Contents/Linux/NAME.so and
# Contents/Resources. Everything but EXPORTS stays hidden, whatever library it comes from, so
# the bundle's copy of the framework never binds to another bundle's or to the host's. The
# target NAME builds the whole bundle; its property QV_BUNDLE_DIR names the folder.
function(qv_tool_bundle name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "INFO_PLIST;RESOURCES;DESTINATION"
                          "SOURCES;LIBRARIES;EXPORTS")
    if(NOT arg_SOURCES OR NOT arg_EXPORTS OR NOT arg_INFO_PLIST)
        message(FATAL_ERROR "qv_tool_bundle(${name}) needs SOURCES, EXPORTS and INFO_PLIST")
    endif()
    if(NOT arg_DESTINATION)
        set(arg_DESTINATION ${CMAKE_BINARY_DIR})
    endif()
    set(contents ${arg_DESTINATION}/${name}.qvtool/Contents)

    set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}.exports)
    list(JOIN arg_EXPORTS ";\n        " globals)
    file(CONFIGURE OUTPUT ${script} CONTENT "{\n    global:\n        ${globals};\n    local: *;\n};\n")

    add_library(${name} MODULE ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
    target_link_options(${name} PRIVATE "LINKER:--version-script=${script}")
    # Clang puts a sanitizer's runtime in executables only: a module finds it in the program
    # that loads it, so there its references to the runtime stay open at link time.
    if(NOT (CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND (QV_BUILD_FUZZ OR QV_SANITIZE)))
        target_link_options(${name} PRIVATE "LINKER:--no-undefined")
    endif()
    set_target_properties(${name} PROPERTIES
        PREFIX "" SUFFIX ".so"
        LIBRARY_OUTPUT_DIRECTORY ${contents}/Linux
        LINK_DEPENDS ${script}
        QV_BUNDLE_DIR ${arg_DESTINATION}/${name}.qvtool)

    set(copies ${contents}/Info.plist)
    add_custom_command(OUTPUT ${contents}/Info.plist
        COMMAND ${CMAKE_COMMAND} -E copy ${arg_INFO_PLIST} ${contents}/Info.plist
        DEPENDS ${arg_INFO_PLIST} VERBATIM)
    if(arg_RESOURCES)
        # Made afresh from the folder, so a resource removed there leaves the bundle too.
        file(GLOB_RECURSE resources CONFIGURE_DEPENDS ${arg_RESOURCES}/*)
        set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.resources.stamp)
        add_custom_command(OUTPUT ${stamp}
            COMMAND ${CMAKE_COMMAND} -E rm -rf ${contents}/Resources
            COMMAND ${CMAKE_COMMAND} -E copy_directory ${arg_RESOURCES} ${contents}/Resources
            COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
            DEPENDS ${resources} VERBATIM)
        list(APPEND copies ${stamp})
    endif()
    add_custom_target(${name}_contents DEPENDS ${copies})
    add_dependencies(${name} ${name}_contents)
endfunction()
