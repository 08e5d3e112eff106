#!/usr/bin/python3
"""Reference for bench_augment: the eight rotations/flips of every image the way a Python user
typically writes it with PIL (Debian's python3-pil): open, transpose, save at quality 90.

Usage: augment_reference.py IMAGE_FOLDER OUTPUT_FOLDER
Prints the wall-clock and processor seconds spent on the images (interpreter start-up excluded)
as its last line."""
import os
import sys
import time

from PIL import Image

T = Image.Transpose
# Our transformations 1..8 in their order; PIL's ROTATE_90 turns counter-clockwise.
TRANSPOSES = [
    ("RotateNoneFlipNone", None),
    ("RotateNoneFlipX", T.FLIP_LEFT_RIGHT),
    ("Rotate180FlipNone", T.ROTATE_180),
    ("Rotate180FlipX", T.FLIP_TOP_BOTTOM),
    ("Rotate90FlipX", T.TRANSPOSE),
    ("Rotate90FlipNone", T.ROTATE_270),
    ("Rotate270FlipX", T.TRANSVERSE),
    ("Rotate270FlipNone", T.ROTATE_90),
]


def main():
    source, output = sys.argv[1], sys.argv[2]
    names = sorted(n for n in os.listdir(source) if n.lower().endswith((".jpg", ".jpeg")))
    start = time.perf_counter()
    start_cpu = time.process_time()
    for name in names:
        stem, ext = os.path.splitext(name)
        image = Image.open(os.path.join(source, name))
        for suffix, transpose in TRANSPOSES:
            result = image if transpose is None else image.transpose(transpose)
            result.save(os.path.join(output, f"{stem} - {suffix}{ext}"), quality=90)
    print(f"{time.perf_counter() - start:.3f} {time.process_time() - start_cpu:.3f}")


if __name__ == "__main__":
    main()
