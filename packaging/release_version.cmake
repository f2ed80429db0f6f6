# The release's version, ZENDRAL_RELEASE_VERSION: the project's version, ZENDRAL_VERSION (the one
# the program's version resource carries), then "+" and the date and time of the release's commit
# in UTC, to the second, e.g. 1.0.0.1+20261212.174503. Releases of the same version differ in it,
# several of one day too, so the list of installed programs and the packages' file names tell them
# apart; and it sorts as the commits follow each other, as text and as numbers.
#
# The time is SOURCE_DATE_EPOCH's, the commit's time that scripts/package.sh sets, as every
# other time in the release is: the same commit gives the same version wherever and whenever it
# is packed. Included by cpack's per-generator settings and by the install step.
if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH must be the commit's time in seconds since 1970 "
                        "(scripts/package.sh sets it; the release's version carries its date): "
                        "got '$ENV{SOURCE_DATE_EPOCH}'")
endif()
# string(TIMESTAMP) takes its time from SOURCE_DATE_EPOCH when it is set.
string(TIMESTAMP commit_time "%Y%m%d.%H%M%S" UTC)
set(ZENDRAL_RELEASE_VERSION "${ZENDRAL_VERSION}+${commit_time}")
