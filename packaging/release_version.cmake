# The release's version, ZENDRAL_RELEASE_VERSION: the project's version, ZENDRAL_VERSION (the one
# the program's version resource carries), then "+" and the date of the release's commit in UTC,
# e.g. 1.0.0.1+20261212. Releases of the same version differ in their date, so the list of
# installed programs and the packages' file names tell them apart.
#
# The date is SOURCE_DATE_EPOCH's, the commit's time that scripts/package.sh sets, as every
# other time in the release is: the same commit gives the same version wherever and whenever it
# is packed. Included by cpack's per-generator settings and by the install step.
if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH must be the commit's time in seconds since 1970 "
                        "(scripts/package.sh sets it; the release's version carries its date): "
                        "got '$ENV{SOURCE_DATE_EPOCH}'")
endif()
# string(TIMESTAMP) takes its time from SOURCE_DATE_EPOCH when it is set.
string(TIMESTAMP commit_date "%Y%m%d" UTC)
set(ZENDRAL_RELEASE_VERSION "${ZENDRAL_VERSION}+${commit_date}")
