#!/usr/bin/python3
"""Draws the example pictures (images/*.jpg) and writes their annotations as a VIA file
(via_region_data.json), the way Tracewell exports it. Run it again to make them afresh."""

import json
import math
import os
from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
IMAGES = os.path.join(HERE, "images")
WIDTH, HEIGHT = 960, 640


def gradient(top, bottom):
    picture = Image.new("RGB", (WIDTH, HEIGHT))
    draw = ImageDraw.Draw(picture)
    for y in range(HEIGHT):
        t = y / (HEIGHT - 1)
        draw.line([(0, y), (WIDTH, y)], fill=tuple(int(a + (b - a) * t) for a, b in zip(top, bottom)))
    return picture


def ring(cx, cy, r, n=24):
    return [(round(cx + r * math.cos(2 * math.pi * k / n)), round(cy + r * math.sin(2 * math.pi * k / n)))
            for k in range(n)]


def house_scene():
    picture = gradient((120, 180, 235), (200, 225, 245))
    draw = ImageDraw.Draw(picture)
    draw.rectangle([0, 470, WIDTH, HEIGHT], fill=(90, 150, 70))
    sun = ring(800, 110, 60)
    draw.polygon(sun, fill=(250, 215, 80))
    house = [(260, 300), (440, 170), (620, 300), (620, 500), (260, 500)]
    draw.polygon(house[:3], fill=(170, 60, 50))
    draw.rectangle([260, 300, 620, 500], fill=(225, 205, 160))
    draw.rectangle([410, 390, 470, 500], fill=(110, 70, 40))
    for x in (300, 520):
        draw.rectangle([x, 330, x + 60, 380], fill=(160, 200, 230))
    shapes = {
        "polygons": [(house, "house"), (sun, "sun")],
        "points": [((330, 355), "window", 1), ((550, 355), "window", 1)],
        "rectangles": [((410, 390), (470, 500), "door")],
    }
    return picture, shapes


def harbour_scene():
    picture = gradient((170, 200, 230), (40, 90, 150))
    draw = ImageDraw.Draw(picture)
    draw.rectangle([0, 420, WIDTH, HEIGHT], fill=(30, 70, 120))
    boats = []
    for left, colour in ((150, (200, 60, 40)), (560, (240, 240, 240))):
        hull = [(left, 420), (left + 260, 420), (left + 220, 480), (left + 40, 480)]
        sail = [(left + 130, 180), (left + 130, 410), (left + 240, 410)]
        draw.polygon(hull, fill=colour)
        draw.polygon(sail, fill=(250, 250, 235))
        draw.line([(left + 128, 170), (left + 128, 420)], fill=(60, 40, 30), width=4)
        boats.append((hull, sail))
    shapes = {
        "polygons": [(boats[0][0], "boat"), (boats[0][1], "sail"), (boats[1][0], "boat"), (boats[1][1], "sail")],
        "points": [((278, 180), "mast top", 2), ((688, 180), "mast top", 4)],
        "rectangles": [],
    }
    return picture, shapes


def orchard_scene():
    picture = gradient((150, 200, 240), (220, 235, 250))
    draw = ImageDraw.Draw(picture)
    draw.rectangle([0, 430, WIDTH, HEIGHT], fill=(110, 170, 80))
    polygons, points = [], []
    for k, cx in enumerate((200, 480, 760)):
        draw.rectangle([cx - 15, 330, cx + 15, 470], fill=(110, 75, 45))
        crown = ring(cx, 280, 110, 20)
        draw.polygon(crown, fill=(50, 130, 60))
        polygons.append((crown, "tree"))
        for dx, dy in ((-50, -30), (40, 20)):
            draw.ellipse([cx + dx - 10, 280 + dy - 10, cx + dx + 10, 280 + dy + 10], fill=(210, 40, 40))
            points.append(((cx + dx, 280 + dy), "apple", k + 1))
    draw.rectangle([560, 500, 700, 530], fill=(140, 100, 60))
    shapes = {"polygons": polygons, "points": points, "rectangles": [((560, 500), (700, 530), "bench")]}
    return picture, shapes


def regions(shapes):
    out, key = {}, 0
    for (x, y), classe, polygon in shapes["points"]:
        out[str(key)] = {"shape_attributes": {"name": "point", "cx": x, "cy": y},
                         "region_attributes": {"classe": classe, "polygone": str(polygon)}}
        key += 1
    for (x1, y1), (x2, y2), classe in shapes["rectangles"]:
        out[str(key)] = {"shape_attributes": {"name": "rect", "x": x1, "y": y1, "width": x2 - x1 + 1,
                                              "height": y2 - y1 + 1},
                         "region_attributes": {"classe": classe}}
        key += 1
    for vertices, classe in shapes["polygons"]:
        closed = vertices + vertices[:1]
        out[str(key)] = {"shape_attributes": {"name": "polygon", "all_points_x": [v[0] for v in closed],
                                              "all_points_y": [v[1] for v in closed]},
                         "region_attributes": {"classe": classe}}
        key += 1
    return out


def main():
    os.makedirs(IMAGES, exist_ok=True)
    document = {}
    for name, scene in (("house.jpg", house_scene), ("harbour.jpg", harbour_scene), ("orchard.jpg", orchard_scene)):
        picture, shapes = scene()
        path = os.path.join(IMAGES, name)
        picture.save(path, "JPEG", quality=90)
        size = os.path.getsize(path)
        document[name + str(size)] = {"fileref": "", "size": size, "filename": name, "base64_img_data": "",
                                      "file_attributes": {}, "regions": regions(shapes)}
    with open(os.path.join(HERE, "via_region_data.json"), "w", encoding="utf-8") as out:
        json.dump(document, out, separators=(",", ":"))


if __name__ == "__main__":
    main()
