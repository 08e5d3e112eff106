#!/usr/bin/python3
"""Reference for bench_stencilor: the masks of a job folder the way a Python user typically writes
them with OpenCV (Debian's python3-opencv), one image per process on two processes: read, fill the
polygons, blend the colour and background layers with addWeighted, write the PNG with imwrite's
defaults.

Usage: masks_reference.py JOB_FOLDER OUTPUT_FOLDER
Prints the wall-clock seconds spent on the images (interpreter start-up and imports excluded) as
its last line."""
import os
import sys
import time
from multiprocessing import Pool

import cv2
import numpy as np


def read_params(job):
    with open(os.path.join(job, "params.txt")) as f:
        lines = f.read().splitlines()
    mask_rgb = [int(v) for v in lines[0].split(",")]
    background_rgb = [int(v) for v in lines[1].split(",")]
    return mask_rgb[::-1], background_rgb[::-1], int(lines[2]) / 100, int(lines[3]) / 100


def make_mask(task):
    job, output, name = task
    mask_bgr, background_bgr, tm, tb = read_params(job)
    image = cv2.imread(os.path.join(job, "images", name), cv2.IMREAD_COLOR)
    inside = np.zeros(image.shape[:2], np.uint8)
    with open(os.path.join(job, "polygons", name + ".txt")) as f:
        for line in f.read().splitlines():
            pieces = line.split("|")
            n = len(pieces) // 2
            vertices = np.array([int(p) for p in pieces[: 2 * n]], np.int32).reshape(-1, 2)
            cv2.fillPoly(inside, [vertices], 255)
    colour = np.full_like(image, mask_bgr)
    background = np.full_like(image, background_bgr)
    inside_blend = cv2.addWeighted(colour, 1 - tm, image, tm, 0)
    outside_blend = cv2.addWeighted(background, 1 - tb, image, tb, 0)
    result = np.where(inside[:, :, None] == 255, inside_blend, outside_blend)
    cv2.imwrite(os.path.join(output, os.path.splitext(name)[0] + ".png"), result)


def main():
    job, output = sys.argv[1], sys.argv[2]
    with open(os.path.join(job, "images.txt")) as f:
        names = f.read().splitlines()
    start = time.perf_counter()
    with Pool(2) as pool:
        pool.map(make_mask, [(job, output, name) for name in names], chunksize=1)
    print(f"{time.perf_counter() - start:.3f}")


if __name__ == "__main__":
    main()
