#!/usr/bin/python3
"""Reference for bench_prelabel: the same YOLO model run the way a Python user typically writes it
with OpenCV's dnn (Debian's python3-opencv), one picture at a time: read, letterbox, forward,
decode, suppress per class.

Usage: prelabel_reference.py MODEL.onnx IMAGE_FOLDER BOXES_FILE
Writes one line per box to BOXES_FILE ("name class left top right bottom", corners as whole pixels,
both inside) and prints the wall-clock and processor seconds spent on the images (model loading
and interpreter start-up excluded) as its last line."""
import os
import sys
import time

import cv2
import numpy as np

SIDE = 128  # the shape detector's input


def letterbox(picture):
    height, width = picture.shape[:2]
    scale = min(SIDE / width, SIDE / height)
    new_width, new_height = max(1, round(width * scale)), max(1, round(height * scale))
    left, top = (SIDE - new_width) // 2, (SIDE - new_height) // 2
    boxed = np.full((SIDE, SIDE, 3), 114, np.uint8)
    boxed[top:top + new_height, left:left + new_width] = cv2.resize(picture, (new_width, new_height))
    return boxed, scale, left, top


def detect(net, picture, confidence=0.25, iou=0.45):
    boxed, scale, left, top = letterbox(picture)
    net.setInput(cv2.dnn.blobFromImage(boxed, 1 / 255, swapRB=True))
    columns = net.forward()[0]  # (4 + C) × N
    scores = columns[4:]
    kinds = scores.argmax(0)
    best = scores[kinds, np.arange(scores.shape[1])]
    keep = best >= confidence
    cx, cy, w, h = columns[:4, keep]
    kinds, best = kinds[keep], best[keep]
    boxes = np.stack([cx - w / 2, cy - h / 2, w, h], 1)
    found = []
    for kind in np.unique(kinds):
        members = np.flatnonzero(kinds == kind)
        kept = cv2.dnn.NMSBoxes(boxes[members].tolist(), best[members].tolist(), confidence, iou)
        for i in np.array(kept).ravel():
            x, y, bw, bh = boxes[members[i]]
            height, width = picture.shape[:2]
            x0 = min(max((x - left) / scale, 0), width)
            y0 = min(max((y - top) / scale, 0), height)
            x1 = min(max((x + bw - left) / scale, 0), width)
            y1 = min(max((y + bh - top) / scale, 0), height)
            if x1 - x0 >= 1 and y1 - y0 >= 1:
                found.append((int(kind), round(x0), round(y0), max(round(x0), round(x1) - 1), max(round(y0), round(y1) - 1)))
    return found


def main():
    model, folder, boxes_file = sys.argv[1:4]
    net = cv2.dnn.readNetFromONNX(model)
    names = sorted(n for n in os.listdir(folder) if n.lower().endswith(".jpg"))
    lines = []
    wall, cpu = time.monotonic(), time.process_time()
    for name in names:
        for kind, x0, y0, x1, y1 in detect(net, cv2.imread(os.path.join(folder, name))):
            lines.append(f"{name} {kind} {x0} {y0} {x1} {y1}\n")
    wall, cpu = time.monotonic() - wall, time.process_time() - cpu
    with open(boxes_file, "w") as out:
        out.writelines(sorted(lines))
    print(f"{wall:.6f} {cpu:.6f}")


if __name__ == "__main__":
    main()
