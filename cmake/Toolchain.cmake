# Language level, warnings, sanitizers, linker, compiler cache and precompiled headers.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTOGEN_PARALLEL 2)
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")
set(QT_QML_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/qml")

add_compile_options(-Wall -Wextra -Werror -Wno-missing-designated-field-initializers
                    -Wno-missing-field-initializers -pthread)
add_compile_definitions(QT_NO_FOREACH QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
if(JORVEX_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-sanitize=vptr,function)
    add_link_options(-fsanitize=address,undefined)
endif()
if(UNIX)
    add_compile_options(-fPIC)
    add_link_options(-Wl,--as-needed)
    if(JORVEX_SANITIZE)
        # Each test program holds the whole application, and the sanitizers' bookkeeping more than doubles
        # it: a relocation for every instrumented global and check site. Packed, those take about a
        # megabyte in place of nearly a hundred, and compressed line tables a third of their size.
        # mold leaves out the C library's version mark that packed relocations need, so lld links these.
        add_link_options(-fuse-ld=lld -Wl,-z,pack-relative-relocs -Wl,--compress-debug-sections=zlib)
    else()
        add_link_options(-fuse-ld=mold)
    endif()
endif()
if(JORVEX_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# These settings let checkouts in different folders share one cache, precompiled headers included.
find_program(CCACHE ccache)
if(CCACHE AND UNIX)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
        CCACHE_DEPEND=1 CCACHE_PCH_EXTSUM=1 CCACHE_INODECACHE=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
    set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -Xclang -include-pch -Xclang <PCH_FILE>)
endif()

# jorvex_precompiled_header(<target> <header> <libraries>...): a header that other targets reuse.
function(jorvex_precompiled_header target header)
    file(GENERATE OUTPUT ${target}.cpp CONTENT "")
    add_library(${target} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${target}.cpp)
    set_target_properties(${target} PROPERTIES AUTOMOC OFF CXX_COMPILER_LAUNCHER "")
    target_link_libraries(${target} PRIVATE ${ARGN})
    file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${header}")
    target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}")
    target_precompile_headers(${target} PRIVATE <${relative}>)

    # The compiled header holds absolute paths, so ccache is given this digest to compare instead.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
    file(SHA256 ${header} digest)
    file(GENERATE OUTPUT CMakeFiles/${target}.dir/cmake_pch.hxx.pch.sum CONTENT "${digest} ${Qt6_VERSION}")
endfunction()

add_library(jorvex_qt INTERFACE)
target_link_libraries(jorvex_qt INTERFACE Qt6::Core Qt6::Gui Qt6::Network Qt6::Qml Qt6::Quick)
jorvex_precompiled_header(jorvex_pch "${PROJECT_SOURCE_DIR}/cmake/Precompiled.h" jorvex_qt)
