include_guard()

# jorvex_generated_assets(<name> PREFIX <folder> SCRIPT <generator> [ARGUMENTS <argument>...] [INPUTS <file>...])
#
# Runs a Python generator with an empty folder as its first argument. Whatever links <name> finds the files
# that it wrote (not in sub-folders) under :/assets/<folder>, so they travel inside the binary.
function(jorvex_generated_assets name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "PREFIX;SCRIPT" "ARGUMENTS;INPUTS")
    find_program(PYTHON NAMES python3 python REQUIRED)
    file(GLOB scripts CONFIGURE_DEPENDS *.py)
    file(CONFIGURE OUTPUT ${name}.qrc
        CONTENT "<RCC><qresource prefix=\"/assets\"><file alias=\"${arg_PREFIX}\">files</file></qresource></RCC>\n")
    add_custom_command(OUTPUT ${name}.cpp
        COMMAND "${CMAKE_COMMAND}" -E rm -rf files
        COMMAND "${CMAKE_COMMAND}" -E make_directory files
        COMMAND "${PYTHON}" -B "${CMAKE_CURRENT_SOURCE_DIR}/${arg_SCRIPT}" files ${arg_ARGUMENTS}
        COMMAND Qt6::rcc --name ${name} --output ${name}.cpp ${name}.qrc
        DEPENDS ${scripts} ${arg_INPUTS}
        COMMENT "Generating assets/${arg_PREFIX}" VERBATIM)

    # An object rather than an archive, from which the linker would drop the unreferenced resources.
    add_library(${name}_data OBJECT "${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp")
    set_target_properties(${name}_data PROPERTIES AUTOMOC OFF)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE $<TARGET_OBJECTS:${name}_data> Qt6::Core)
    add_dependencies(${name} ${name}_data)
endfunction()
