# Flags for what we ship.
#
# Reproducible: the same commit gives the same bytes wherever it is built.
# Paths into the checkout (in debug information, assertion messages and
# generated sources) are written relative to it, and a Windows program
# carries no link time in its header.
#
# Hardened (KELVO_HARDEN, the release presets): what Debian's dpkg-buildflags
# gives every package with hardening=+all, plus the two later Debian
# releases add and GCC 12 already has (stack clash protection; control-flow
# protection where the processor has it, x86-64). Linux programs only: the
# Windows build's checked variant is a preset of its own.
option(KELVO_HARDEN "Build with Debian's hardening flags (stack protector, fortify, full RELRO, PIE)" OFF)

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=)
endif()
if(WIN32 AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_link_options(LINKER:--no-insert-timestamp)
endif()

if(NOT KELVO_HARDEN)
  return()
endif()
if(WIN32 OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  message(FATAL_ERROR "KELVO_HARDEN is for the GCC builds of the Linux program")
endif()
if(NOT CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  message(FATAL_ERROR "KELVO_HARDEN needs an optimised build: _FORTIFY_SOURCE checks nothing at -O0")
endif()

# Position-independent executables, also where the compiler's default
# differs: the address space layout is randomised for the program too.
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong -fstack-clash-protection
                    -Wformat -Werror=format-security)
add_compile_definitions(_FORTIFY_SOURCE=2)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
  add_compile_options(-fcf-protection)
endif()
# Full RELRO: relocations done at start, then the tables made read-only.
add_link_options(LINKER:-z,relro LINKER:-z,now)
