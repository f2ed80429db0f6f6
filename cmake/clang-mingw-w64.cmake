# Cross-compiles the Windows program with clang for the mingw-w64 target, on Debian's mingw-w64
# GCC runtime (its headers, libstdc++ with the posix thread model, which GoogleTest needs) and
# lld; test executables run under Wine. A second compiler for the Windows build: code that only
# GCC accepts, or a figure only one of them produces, fails the tests.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER clang)
set(CMAKE_C_COMPILER_TARGET ${triple})
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_COMPILER_TARGET ${triple})
set(CMAKE_RC_COMPILER ${triple}-windres)
set(CMAKE_SYSROOT /usr/${triple})

# clang 14 looks for the GCC runtime in /usr/lib/gcc/<triple>/<version> but does not take
# Debian's version directory "12-posix" for a version, so it finds neither libstdc++'s headers
# nor its libraries: name them here.
file(GLOB gcc_dirs LIST_DIRECTORIES true /usr/lib/gcc/${triple}/*-posix)
list(SORT gcc_dirs COMPARE NATURAL ORDER DESCENDING)
list(GET gcc_dirs 0 gcc_dir)
if(NOT EXISTS ${gcc_dir}/include/c++)
    message(FATAL_ERROR "No mingw-w64 GCC (posix threads) under /usr/lib/gcc/${triple}: "
                        "run scripts/deps.sh windows")
endif()
set(cxx_include ${gcc_dir}/include/c++)
set(CMAKE_CXX_FLAGS_INIT "-stdlib++-isystem ${cxx_include} -stdlib++-isystem ${cxx_include}/${triple} \
-stdlib++-isystem ${cxx_include}/backward")

# Static, as the GCC build: without it the executables need libstdc++ and winpthread DLLs.
set(link_flags "-static -pthread -fuse-ld=lld -L${gcc_dir}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${link_flags}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${link_flags}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${link_flags}")

set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run")
