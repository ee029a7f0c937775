# A module is a folder with a CMakeLists.txt. It holds every source below that folder, except those
# of nested modules, so adding a file or a module edits no shared list.

# Adds every module found below the given folders.
function(jorvex_add_module_folders)
    foreach(root ${ARGN})
        file(GLOB_RECURSE lists CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${root}/CMakeLists.txt")
        foreach(list ${lists})
            cmake_path(GET list PARENT_PATH folder)
            add_subdirectory("${folder}")
        endforeach()
    endforeach()
endfunction()

# The files of the current module that match the patterns, relative to its folder.
function(jorvex_glob result)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" ${ARGN} CMakeLists.txt)
    set(nested ${files})
    list(FILTER nested INCLUDE REGEX "/CMakeLists.txt$")
    list(TRANSFORM nested REPLACE "CMakeLists.txt$" "")
    foreach(folder ${nested})
        list(FILTER files EXCLUDE REGEX "^${folder}")
    endforeach()
    list(REMOVE_ITEM files CMakeLists.txt)
    set(${result} ${files} PARENT_SCOPE)
endfunction()

# jorvex_module(<name> [URI <QML module>] [DEPENDS <target>...] [EXCLUDE <regex>])
#
# Defines the static library <name>. With a URI it is also a QML module, whose views all lie at
# qrc:/qml/<URI as a path>/<file name>, whatever sub-folder they come from.
function(jorvex_module name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "URI;EXCLUDE" "DEPENDS")
    jorvex_glob(sources *.cpp *.h)
    if(arg_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${arg_EXCLUDE}")
    endif()

    add_library(${name} STATIC ${sources})
    set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX JORVEX_DEPENDS "${arg_DEPENDS}")
    # AUTOMOC does not notice by itself that the glob has found a new header.
    if(NOT sources STREQUAL "${JORVEX_SOURCES_OF_${name}}")
        set(JORVEX_SOURCES_OF_${name} "${sources}" CACHE INTERNAL "")
        file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp")
    endif()
    set_property(GLOBAL APPEND PROPERTY JORVEX_MODULES ${name})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/app" "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC jorvex_qt ${arg_DEPENDS})
    target_precompile_headers(${name} REUSE_FROM jorvex_pch)
    if(arg_URI)
        _jorvex_qml_module(${name} ${arg_URI} "${sources}")
    endif()
endfunction()

function(_jorvex_qml_module name uri sources)
    string(REPLACE "." "/" path ${uri})
    set(folder "${QT_QML_OUTPUT_DIRECTORY}/${path}")
    file(MAKE_DIRECTORY "${folder}")
    jorvex_glob(files *.qml)
    foreach(file ${files})
        cmake_path(GET file FILENAME alias)
        set(view "${CMAKE_CURRENT_SOURCE_DIR}/${file}")
        if(UNIX)
            # Qt would start a process for each view, at every configuration, to copy it there.
            file(CREATE_LINK "${view}" "${folder}/${alias}" SYMBOLIC)
            set(view "${folder}/${alias}")
        endif()
        list(APPEND views "${view}")
        set_source_files_properties(${view} PROPERTIES QT_RESOURCE_ALIAS ${alias})
        file(STRINGS ${view} singleton REGEX "^pragma Singleton")
        if(singleton)
            set_source_files_properties(${view} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
        endif()
    endforeach()

    # The generated type registration includes headers by their bare names.
    list(FILTER sources INCLUDE REGEX "\\.h$")
    list(TRANSFORM sources PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")
    list(TRANSFORM sources REPLACE "/[^/]*$" "")
    list(REMOVE_DUPLICATES sources)
    target_include_directories(${name} PRIVATE ${sources})

    if(JORVEX_COMPILE_QML)
        set_target_properties(${name} PROPERTIES QT_QMLCACHEGEN_ARGUMENTS --only-bytecode)
    else()
        set(cachegen NO_CACHEGEN)
    endif()
    qt_add_qml_module(${name} URI ${uri} VERSION 1.0 RESOURCE_PREFIX /qml NO_LINT ${cachegen}
        OUTPUT_DIRECTORY "${folder}" DEPENDENCIES QtQuick QML_FILES ${views}
        OUTPUT_TARGETS generated)
    foreach(target ${name}plugin ${name}plugin_init)
        target_link_libraries(${target} PRIVATE jorvex_qt)
        target_precompile_headers(${target} REUSE_FROM jorvex_pch)
    endforeach()
    set_target_properties(${name} PROPERTIES JORVEX_PLUGIN ${name}plugin)
endfunction()

# jorvex_data_library(<module> <folder> <library>...)
#
# Builds a sub-folder that the module excludes as data/<folder>.so, for the module to load on first use.
function(jorvex_data_library module folder)
    set(name jorvex_${folder})
    file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
    add_library(${name} MODULE ${sources})
    set_target_properties(${name} PROPERTIES AUTOMOC OFF PREFIX "" SUFFIX .so OUTPUT_NAME ${folder}
        LIBRARY_OUTPUT_DIRECTORY "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/data")
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/app" "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PRIVATE ${ARGN})
    install(TARGETS ${name} LIBRARY DESTINATION "${JORVEX_INSTALL_DIR}/data")
    add_dependencies(${module} ${name})
endfunction()

# The modules that <ARGN> are or depend on, directly or not.
function(_jorvex_module_closure result)
    get_property(modules GLOBAL PROPERTY JORVEX_MODULES)
    set(pending ${ARGN})
    set(found)
    while(pending)
        list(POP_FRONT pending name)
        if(name IN_LIST modules AND NOT name IN_LIST found)
            list(APPEND found ${name})
            get_target_property(depends ${name} JORVEX_DEPENDS)
            list(APPEND pending ${depends})
        endif()
    endwhile()
    set(${result} ${found} PARENT_SCOPE)
endfunction()

# jorvex_link(<binary> <target>...): links modules, with the QML plug-ins of all that they depend on.
function(jorvex_link binary)
    target_link_libraries(${binary} PRIVATE jorvex_qt ${ARGN})
    # Deferred, because modules are added in no particular order.
    cmake_language(EVAL CODE
        "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL _jorvex_link_plugins ${binary} ${ARGN})")
endfunction()

function(_jorvex_link_plugins binary)
    _jorvex_module_closure(modules ${ARGN})
    foreach(module ${modules})
        get_target_property(plugin ${module} JORVEX_PLUGIN)
        if(plugin)
            target_link_libraries(${binary} PRIVATE ${plugin})
        endif()
    endforeach()
endfunction()

# One line per module (name, folder, all that it may include), which scripts/check-layers enforces.
function(jorvex_write_module_graph file)
    get_property(modules GLOBAL PROPERTY JORVEX_MODULES)
    set(text)
    foreach(module ${modules})
        get_target_property(folder ${module} SOURCE_DIR)
        file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${folder}")
        get_target_property(depends ${module} JORVEX_DEPENDS)
        _jorvex_module_closure(closure ${depends})
        list(JOIN closure " " closure)
        string(APPEND text "${module} ${folder} ${closure}\n")
    endforeach()
    file(WRITE "${file}" "${text}")
endfunction()

# jorvex_features(<result> <folder>)
#
# Finds every <Name>Feature.cpp below <folder>, which defines register<Name>Feature(Features&), so that adding
# a feature edits no shared list. Sets <result> to the modules that hold them, and <result>_CALLS to one line
# "FEATURE(<Name>, <rank>)" each. The rank is what the file declares with JORVEX_FEATURE_RANK(<n>), or 50.
function(jorvex_features result root)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${root}/*Feature.cpp")
    # A changed rank is read again.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${files})
    set(modules)
    set(calls)
    foreach(file ${files})
        cmake_path(GET file FILENAME name)
        string(REGEX REPLACE "Feature\\.cpp$" "" name "${name}")
        # The module is the nearest folder above the file with a CMakeLists.txt.
        cmake_path(GET file PARENT_PATH folder)
        while(NOT EXISTS "${folder}/CMakeLists.txt")
            cmake_path(GET folder PARENT_PATH folder)
        endwhile()
        file(STRINGS "${folder}/CMakeLists.txt" definition REGEX "jorvex_module\\(" LIMIT_COUNT 1)
        string(REGEX REPLACE ".*jorvex_module\\(([A-Za-z0-9_]+).*" "\\1" module "${definition}")
        list(APPEND modules ${module})
        file(STRINGS "${file}" declared REGEX "^JORVEX_FEATURE_RANK\\(" LIMIT_COUNT 1)
        set(rank 50)
        if(declared MATCHES "\\(([0-9]+)\\)")
            set(rank ${CMAKE_MATCH_1})
        endif()
        string(APPEND calls "FEATURE(${name}, ${rank})\n")
    endforeach()
    list(REMOVE_DUPLICATES modules)
    set(${result} ${modules} PARENT_SCOPE)
    set(${result}_CALLS "${calls}" PARENT_SCOPE)
endfunction()
