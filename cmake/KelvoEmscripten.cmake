# What every target needs in the browser build (Debian's emscripten):
# exceptions that are caught (the number readers report by throwing; the
# default -fignore-exceptions would end the program at the first throw),
# and node to run the GUI-free test programs. docs/design.md ("The web
# backend", "Exceptions") has the reasons behind these choices.
set(KELVO_WEB_EXCEPTIONS "-fexceptions" CACHE STRING
    "How the browser build handles C++ exceptions (-fexceptions or -fwasm-exceptions)")
add_compile_options(${KELVO_WEB_EXCEPTIONS})
add_link_options(${KELVO_WEB_EXCEPTIONS})
# Every program may grow its heap: the test programs and tools under node
# need the room, and the shipped program gets the same.
add_link_options(-sALLOW_MEMORY_GROWTH=1)
# What a first visit downloads (bench/web/size.mjs): whole-program
# optimisation across our libraries and libc++ (-18 KB gzip of wasm),
# wasm-opt's smallest setting (-0.6 KB) and emscripten's compact allocator
# (-2 KB, ample for a program whose heap holds a few windows). Every
# program of the build gets the same, so the tests run what is shipped.
add_compile_options(-flto)
add_link_options(-flto -Oz -sMALLOC=emmalloc)
# emcc's JS optimizer runs under node and needs the acorn module from
# Debian's node modules, which this machine's node does not look in by
# itself: every link goes through env with NODE_PATH set.
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
