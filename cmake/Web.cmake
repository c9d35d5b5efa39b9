# The browser build (the `web` preset): emscripten with the libraries that scripts/web-deps built.
# Only what the platform needs differs from the desktop build, and it is all set here.

# Where scripts/web-deps put the libraries.
if(DEFINED ENV{HORDE_WEB_PREFIX})
    set(horde_web_default $ENV{HORDE_WEB_PREFIX})
elseif(DEFINED ENV{XDG_CACHE_HOME})
    set(horde_web_default $ENV{XDG_CACHE_HOME}/horde-web)
else()
    set(horde_web_default $ENV{HOME}/.cache/horde-web)
endif()
set(HORDE_WEB_PREFIX ${horde_web_default} CACHE PATH "the libraries scripts/web-deps built")
if(NOT EXISTS ${HORDE_WEB_PREFIX}/stamps/glm)
    message(FATAL_ERROR "${HORDE_WEB_PREFIX}: the browser build's libraries are not there; run scripts/web-deps")
endif()
# Ahead of emscripten's sysroot, whose package files ask for its own downloaded ports.
list(PREPEND CMAKE_FIND_ROOT_PATH ${HORDE_WEB_PREFIX})
list(PREPEND CMAKE_PREFIX_PATH ${HORDE_WEB_PREFIX})
set(ENV{PKG_CONFIG_LIBDIR} ${HORDE_WEB_PREFIX}/lib/pkgconfig)

# emscripten's C++ library (libc++ 14) lacks <coroutine> and most range algorithms: cmake/web/include
# adds what the code base uses.
include_directories(SYSTEM ${PROJECT_SOURCE_DIR}/cmake/web/include)
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

find_program(HORDE_FONT_SUBSETTER pyftsubset REQUIRED)
find_program(HORDE_GZIP gzip REQUIRED)
# Brotli sends less than gzip where the browser takes it; without the tool the page still gets gzip.
find_program(HORDE_BROTLI brotli)
set(HORDE_FONT_FOLDER /usr/share/fonts/truetype/dejavu CACHE PATH "where the DejaVu Sans faces are read from")

# The page: horde.html with horde.js, horde.wasm and horde.data (assets and fonts, fetched once).
function(horde_web_page target)
    # The faces cut down to the characters the game's texts use: whole, they would be most of the download.
    set(fonts_dir ${CMAKE_CURRENT_BINARY_DIR}/fonts)
    set(fonts)
    foreach(face DejaVuSans DejaVuSans-Bold DejaVuSans-Oblique DejaVuSans-BoldOblique)
        add_custom_command(OUTPUT ${fonts_dir}/${face}.ttf
            COMMAND ${CMAKE_COMMAND} -E make_directory ${fonts_dir}
            COMMAND ${HORDE_FONT_SUBSETTER} ${HORDE_FONT_FOLDER}/${face}.ttf --output-file=${fonts_dir}/${face}.ttf
                    --unicodes=U+0020-007E,U+00A0-00FF,U+2010-2027,U+2030-203A,U+20AC,U+2122
                    --layout-features=kern,liga --no-hinting --desubroutinize
            DEPENDS ${HORDE_FONT_FOLDER}/${face}.ttf VERBATIM)
        list(APPEND fonts ${fonts_dir}/${face}.ttf)
    endforeach()
    add_custom_target(${target}_fonts DEPENDS ${fonts})
    add_dependencies(${target} ${target}_fonts)

    file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
    set(shell ${PROJECT_SOURCE_DIR}/app/web/shell.html)
    set(pre ${PROJECT_SOURCE_DIR}/app/web/pre.js)
    set(density ${PROJECT_SOURCE_DIR}/app/web/density.js)
    # Written beside the page after each link (cmake/web/Publish.cmake): a change to one links again.
    set(published ${PROJECT_SOURCE_DIR}/app/web/horde-sw.js ${PROJECT_SOURCE_DIR}/app/web/horde.webmanifest
                  ${PROJECT_SOURCE_DIR}/packaging/horde.png ${PROJECT_SOURCE_DIR}/cmake/web/Publish.cmake)
    set_target_properties(${target} PROPERTIES SUFFIX .html
                          LINK_DEPENDS "${shell};${pre};${density};${published};${asset_files}")
    target_link_options(${target} PRIVATE
        -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
        -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB
        -sFORCE_FILESYSTEM=1 -lidbfs.js -lnodefs.js
        -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_horde_dump,_horde_step,_horde_pause -sEXPORTED_RUNTIME_METHODS=ccall,FS
        # SDL's Web Audio code calls these from its inline JavaScript, where the linker cannot see them
        # (emscripten's own SDL port adds them the same way); a file, since a $ would not survive the shell.
        -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/cmake/web/sdl2-audio-functions.txt
        --shell-file ${shell} --pre-js ${pre} --js-library ${density} -sMINIFY_HTML=0  # the minifier is broken in Debian's emscripten
        "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
        "SHELL:--preload-file ${fonts_dir}@/fonts")
    set(brotli)
    if(HORDE_BROTLI)
        set(brotli -DBROTLI=${HORDE_BROTLI})
    endif()
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/app/web -DOUTPUT=$<TARGET_FILE_DIR:${target}>
                -DICON=${PROJECT_SOURCE_DIR}/packaging/horde.png -DGZIP=${HORDE_GZIP} ${brotli}
                -P ${PROJECT_SOURCE_DIR}/cmake/web/Publish.cmake
        VERBATIM)
endfunction()
