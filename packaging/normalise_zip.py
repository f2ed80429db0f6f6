#!/usr/bin/env python3
"""Rewrites a zip archive so that its bytes follow from its files' names, contents and
permissions alone: entries in name order, all dated EPOCH, no other metadata.

    normalise_zip.py ARCHIVE EPOCH

Each entry keeps its name, contents and Unix permissions. Its DOS date and time are EPOCH in
UTC (a zip's DOS time has no zone; taking the packing machine's would make the archive depend
on it), and its only extra field is the Unix modification time, EPOCH. Contents are deflated
at zlib's level 9.
"""
import os
import struct
import sys
import time
import zipfile

EXTENDED_TIMESTAMP = 0x5455
MODIFICATION_TIME_ONLY = 1
UNIX = 3


def normalise(path, epoch):
    with zipfile.ZipFile(path) as source:
        entries = [(info, source.read(info)) for info in source.infolist()]
    entries.sort(key=lambda entry: entry[0].filename)
    rewritten = path + ".normalising"
    with zipfile.ZipFile(rewritten, "w") as target:
        for original, contents in entries:
            entry = zipfile.ZipInfo(original.filename, time.gmtime(epoch)[:6])
            entry.create_system = UNIX
            entry.external_attr = original.external_attr
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.extra = struct.pack("<HHBl", EXTENDED_TIMESTAMP, 5, MODIFICATION_TIME_ONLY, epoch)
            target.writestr(entry, contents, compresslevel=9)
    os.replace(rewritten, path)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    normalise(sys.argv[1], int(sys.argv[2]))
