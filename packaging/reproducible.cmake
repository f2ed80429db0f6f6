# Makes the packages depend on the commit alone, not on when or where they are packed. cpack
# runs this script twice for each package: after staging the files to pack
# (CPACK_PRE_BUILD_SCRIPTS), and after packing them (CPACK_POST_BUILD_SCRIPTS, which sets
# CPACK_PACKAGE_FILES).
#
# The time given to every file is SOURCE_DATE_EPOCH, the commit's time, which
# scripts/package.sh sets.
# - Staged: the installer stores each file's modification time, and the staged copies have the
#   time of the build; every staged file and folder gets SOURCE_DATE_EPOCH instead.
# - Packed: CPack's zip (libarchive) also stores each file's access and status-change times
#   (which no one can set), its owner's ids, and a DOS time in the packing machine's time zone;
#   normalise_zip.py rewrites the zip without them.
if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH must be the commit's time in seconds since 1970 "
                        "(scripts/package.sh sets it): got '$ENV{SOURCE_DATE_EPOCH}'")
endif()
set(epoch $ENV{SOURCE_DATE_EPOCH})

if(NOT CPACK_PACKAGE_FILES)
    file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
    execute_process(COMMAND touch --no-dereference --date=@${epoch} -- ${CPACK_TEMPORARY_DIRECTORY}
                            ${staged}
                    COMMAND_ERROR_IS_FATAL ANY)
else()
    foreach(package IN LISTS CPACK_PACKAGE_FILES)
        if(package MATCHES "\\.zip$")
            execute_process(COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/normalise_zip.py ${package}
                                    ${epoch}
                            COMMAND_ERROR_IS_FATAL ANY)
        endif()
    endforeach()
endif()
