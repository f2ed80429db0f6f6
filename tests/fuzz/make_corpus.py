#!/usr/bin/env python3
"""Writes the fuzzer's seed corpus (tests/fuzz/corpus/): field texts from number_text.h's
examples and its edge cases, and doubles (8 bytes, little-endian) with a decimal count (2 bytes,
little-endian, signed). Run it again after changing the lists; the files are committed."""
import pathlib
import struct

here = pathlib.Path(__file__).resolve().parent / "corpus"
here.mkdir(exist_ok=True)
for old in here.iterdir():
    old.unlink()

texts = [
    "  12.5  ", ".5", "2d2", "1,250", "1e+", "0x1A", "inf", "1e400", "-0", "-1e-400",
    "36.00", "2.5e1", "12abc", "abc", "-12", "4294967332", "-99999999999", "2147483647",
    "-2147483648", "1.7976931348623158e308", "2.4703282292062328e-324",
    "0.000000000000000000000000000001", "9007199254740993", "1.08", "-0.00", "1E-5D3",
    "\t\n+.0e-0", "123456789012345678901234567890.5",
]
doubles = [
    (1.075, 2), (2.675, 2), (-0.001, 2), (99.996, 2), (2.0**-25, 25), (2.0**60, 2),
    (5e-324, 340), (1.7976931348623157e308, 1), (float("inf"), 2), (float("-inf"), 2),
    (float("nan"), 2), (-0.0, 2), (0.5, 0), (123.456, -7), (1e16, 400), (0.1, 17),
]

for i, text in enumerate(texts):
    (here / f"text-{i:02}").write_bytes(text.encode())
for i, (value, decimals) in enumerate(doubles):
    (here / f"double-{i:02}").write_bytes(struct.pack("<dh", value, decimals))
