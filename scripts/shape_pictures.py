"""Generated pictures of filled circles, squares and triangles on noisy backgrounds, with their boxes,
and the letterbox that fits a picture into a model's square input. The shape detector is trained on
them (scripts/train-shape-detector) and its reference benchmark reads pictures made the same way.
"""
import cv2
import numpy as np

KINDS = ["circle", "square", "triangle"]
PAD_VALUE = 114  # the grey the letterbox pads with, as YOLO trainers do


def shape_picture(rng, width, height):
    """A BGR picture and its objects as (kind, left, top, right, bottom), right and bottom exclusive."""
    base = rng.integers(0, 256, 3)
    picture = np.empty((height, width, 3), np.float32)
    picture[:] = base
    ramp = np.linspace(-1, 1, width, dtype=np.float32)[None, :, None] * rng.uniform(-30, 30, 3)
    picture += ramp
    picture += rng.normal(0, rng.uniform(4, 18), picture.shape)
    picture = np.clip(picture, 0, 255).astype(np.uint8)

    objects = []
    side_limit = min(width, height)
    for _ in range(int(rng.integers(1, 6))):
        for _attempt in range(20):
            side = int(rng.uniform(0.1, 0.32) * side_limit)
            left = int(rng.integers(0, width - side))
            top = int(rng.integers(0, height - side))
            box = (left, top, left + side, top + side)
            if all(box[2] + 2 <= o[1] or o[3] + 2 <= box[0] or box[3] + 2 <= o[2] or o[4] + 2 <= box[1]
                   for o in objects):
                break
        else:
            continue
        colour = rng.integers(0, 256, 3)
        while np.abs(colour.astype(int) - base).sum() < 150:
            colour = rng.integers(0, 256, 3)
        kind = int(rng.integers(0, len(KINDS)))
        fill = tuple(int(c) for c in colour)
        right, bottom = left + side, top + side
        if kind == 0:
            r = side / 2
            cv2.circle(picture, (int(left + r), int(top + r)), int(r), fill, -1, cv2.LINE_AA)
        elif kind == 1:
            cv2.rectangle(picture, (left, top), (right - 1, bottom - 1), fill, -1)
        else:
            corners = np.array([[left + side // 2, top], [left, bottom - 1], [right - 1, bottom - 1]], np.int32)
            cv2.fillPoly(picture, [corners], fill, cv2.LINE_AA)
        objects.append((kind, left, top, right, bottom))
    return picture, objects


def letterbox(picture, size):
    """The picture scaled to fit size × size, centred on grey, and the (scale, left, top) of the fit."""
    height, width = picture.shape[:2]
    scale = min(size / width, size / height)
    new_width, new_height = max(1, round(width * scale)), max(1, round(height * scale))
    left, top = (size - new_width) // 2, (size - new_height) // 2
    boxed = np.full((size, size, 3), PAD_VALUE, np.uint8)
    boxed[top:top + new_height, left:left + new_width] = cv2.resize(
        picture, (new_width, new_height), interpolation=cv2.INTER_LINEAR)
    return boxed, scale, left, top
