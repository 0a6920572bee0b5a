#!/usr/bin/env python3
"""Reference of the outlet search formulas, written apart from the application.

stdin:  {"lat": .., "lon": .., "radius": .., "points": [[lat, lon], ...]}
stdout: {"box": [4 numbers], "dist": [metres per point], "great": [haversine metres],
         "nearest": [indices of the picked points, in order]}
"""
import json
import math
import sys

PI = 3.1415926
R = 6378137.0


def box(lat, lon, r):
    dlat = r * 8.985239722077549e-6
    dlon = r * (1 / (math.cos(lat * 0.017453292222222222) * 111293.63611111112))
    return [lat - dlat, lat + dlat, lon - dlon, lon + dlon]


def spec_distance(lon1, lat1, lon2, lat2):
    def place(lon, lat):
        theta = 1.5707963 - lat * PI / 180
        alpha = lon * PI / 180
        if alpha < 0:
            alpha = 6.2831852 - abs(alpha)
        return (R * math.sin(theta) * math.cos(alpha), R * math.sin(theta) * math.sin(alpha), R * math.cos(theta))
    a, b = place(lon1, lat1), place(lon2, lat2)
    c2 = sum((x - y) ** 2 for x, y in zip(a, b))
    cosine = max(-1.0, min(1.0, (81361263181538 - c2) / 81361263181538))
    return R * math.acos(cosine)


def haversine(lat1, lon1, lat2, lon2):
    p1, p2 = math.radians(lat1), math.radians(lat2)
    dp, dl = p2 - p1, math.radians(lon2 - lon1)
    h = math.sin(dp / 2) ** 2 + math.cos(p1) * math.cos(p2) * math.sin(dl / 2) ** 2
    return 2 * R * math.asin(math.sqrt(h))


def nearest(dist, radius, count=50):
    candidates = [True] * len(dist)
    out = []
    for _ in range(count):
        best, picked = float(radius), None
        for i, d in enumerate(dist):
            if candidates[i] and best >= d:
                best, picked = d, i
        if picked is not None:
            candidates[picked] = False
            out.append(picked)
    return out


q = json.load(sys.stdin)
dist = [spec_distance(q["lon"], q["lat"], p[1], p[0]) for p in q["points"]]
json.dump({"box": box(q["lat"], q["lon"], q["radius"]),
           "dist": dist,
           "great": [haversine(q["lat"], q["lon"], p[0], p[1]) for p in q["points"]],
           "nearest": nearest(dist, q["radius"])}, sys.stdout)
