// The README as a resource of the tests that read it (readme.rc.in), id 1 of this type.
#pragma once

#define RT_README 0x5A44
