# The files the installer puts into the install folder, as cpack staged them, for the installer
# to check before it replaces any and for its uninstaller before it removes any:
# CPACK_ZENDRAL_FILES, their names separated by "|", which NSIS.template.in reads. Run by cpack
# after staging (CPACK_PRE_BUILD_SCRIPTS), before it writes the installer's script.
if(CPACK_GENERATOR STREQUAL "NSIS" AND NOT CPACK_PACKAGE_FILES)
    file(GLOB staged RELATIVE "${CPACK_TEMPORARY_DIRECTORY}" LIST_DIRECTORIES true
         "${CPACK_TEMPORARY_DIRECTORY}/*")
    foreach(name IN LISTS staged)
        # The installer moves each file into place by renaming it; a folder would need its own
        # rules for what an upgrade keeps in it.
        if(IS_DIRECTORY "${CPACK_TEMPORARY_DIRECTORY}/${name}")
            message(FATAL_ERROR "installed_files.cmake: the package installs the folder '${name}': "
                                "the installer replaces files of the install folder only")
        endif()
    endforeach()
    list(SORT staged)
    list(JOIN staged "|" CPACK_ZENDRAL_FILES)
endif()
