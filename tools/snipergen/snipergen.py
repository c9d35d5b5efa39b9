#!/usr/bin/env python3
"""Writes the sniper scene, assets/scenes/SniperGame.json, from this file and fixed.json.

    tools/snipergen/snipergen.py [--out DIR] [--check]

The player lies on the roof of a tall block at the edge of a small town and looks down its main
street, over rooftops, to a square with a fountain. The zone groups stand where the scope reaches
them: in the street, on flat roofs, in the square. Each group faces across the line of sight, so
that it drifts to the left of the view and its zombies walk in from the left; its view bounds are
the scope's pitch and yaw over everything the group covers while it drifts, with a margin, so that
a drag always finds it. The managers and the result screens are copied from fixed.json. The scene
is written under DIR/scenes (DIR defaults to the assets folder); edit this file, not the scene.
With --check nothing is written: it fails, naming the file, when the scene there differs.
"""

import argparse
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

SCOPE = (0.0, 19.6, 0.0)   # the scope camera, on the sniper's roof
SCOPE_FOV = 22.0           # degrees, vertical: a rifle scope's narrow view
# The scope's mouseMoveSpeed: 3² × 0.02 × 0.1 = 0.018 degrees per unit of the 1080-wide reference
# canvas, so a drag across the screen turns 19.4 degrees: about the yaw bounds of the narrowest
# group (Main Street's, 19.3), and a drag never swings the view off a group.
DRAG = 3.0

# A group's members in its own frame: the citizen at the origin facing -x, the zombies in a row
# from ZOMBIES + (0, 0, 1) walking along +x towards it.
ZOMBIES = (-6.0, 0.0, -2.0)
DRIFT = 14.0       # units a group can drift to its left before its outcome is decided (7 s at 60 frames)
HELP_ABOVE = 8.0   # how far above a group the bounds let the scope look, to watch the rope come down
MARGIN_YAW = 4.0
MARGIN_PITCH = 2.5

# Where the groups stand, in the order they are played: (name, position, heading). A heading of
# None turns the group across the line of sight; the street's group lies along the street, so that
# its zombies come up the street towards the citizen and the group drifts down it, not into houses.
# The roofs run far enough to the left of the view for a whole drift.
GROUPS = [
    ("Main Street", (40.0, 0.0, -2.0), 0.0),
    ("Warehouse Roof", (46.0, 8.0, 14.0), None),
    ("Fountain", (71.0, 0.0, 3.0), None),
    ("Garage Roof", (90.0, 6.0, 21.0), None),
    ("Square Far Side", (92.0, 0.0, -9.0), None),
]

CITIZENS = ["citizens/Citizen", "citizens/CitizenTeal"]
EATERS = ["zombies/eaters/Normal", "zombies/eaters/Pudge", "zombies/eaters/Acid"]

HELI_START = (58.0, 25.0, -6.0)


# --- small helpers ----------------------------------------------------------------------------

def num(value):
    value = round(value, 3)
    return int(value) if value == int(value) else value


def nums(values):
    return [num(v) for v in values]


def transform(position=None, rotation=None, scale=None):
    out = {}
    if position is not None:
        out["position"] = nums(position)
    if rotation is not None and any(rotation):
        out["rotation"] = nums(rotation)
    if scale is not None:
        out["scale"] = nums(scale)
    return out


def mesh(name, position, scale, material, mesh_name="Box", rotation=None, layer=None, collider=False, shadows=True):
    fields = {"mesh": mesh_name, "material": material}
    if not shadows:
        fields["castShadows"] = False
    components = [{"type": "MeshRenderer", "fields": fields}]
    if collider:
        components.append({"type": "BoxCollider"})
    node = {"name": name}
    if layer:
        node["layer"] = layer
    node["transform"] = transform(position, rotation, scale)
    node["components"] = components
    return node


def group_node(name, children, position=None):
    node = {"name": name}
    if position is not None:
        node["transform"] = transform(position)
    node["children"] = children
    return node


def instance(template, name, position, yaw=0.0):
    return {"template": template, "name": name, "transform": transform(position, (0, yaw, 0))}


def yaw_to(frm, to):
    return math.degrees(math.atan2(to[0] - frm[0], to[2] - frm[2]))


def pitch_to(frm, to):
    dx, dy, dz = (t - f for t, f in zip(to, frm))
    return math.degrees(math.atan2(-dy, math.hypot(dx, dz)))


def rotate_y(yaw, v):
    # The engine's yaw: +z turns towards +x.
    a = math.radians(yaw)
    return (v[0] * math.cos(a) + v[2] * math.sin(a), v[1], -v[0] * math.sin(a) + v[2] * math.cos(a))


def add(a, b):
    return tuple(x + y for x, y in zip(a, b))


# --- the town ---------------------------------------------------------------------------------

def ground():
    return {"name": "Ground", "layer": "Ground", "transform": transform((60, 0, 0), scale=(18, 1, 12)),
            "components": [{"type": "MeshRenderer", "fields": {"mesh": "Plane", "material": "Grass"}},
                           {"type": "BoxCollider", "fields": {"size": [10, 0.2, 10], "center": [0, -0.1, 0]}}]}


def street():
    parts = [mesh("Asphalt", (60, 0.01, 0), (104, 0.02, 10), "Asphalt", layer="Ground", shadows=False)]
    for side in (-1, 1):
        parts.append(mesh(f"Pavement {side:+d}", (55, 0.08, side * 6.5), (94, 0.16, 3), "Pavement", shadows=False))
        parts.append(mesh(f"Kerb {side:+d}", (55, 0.1, side * 5.05), (94, 0.2, 0.1), "Curb", shadows=False))
    for i in range(16):
        parts.append(mesh(f"Lane Mark {i}", (12 + i * 3.6, 0.025, 0), (1.8, 0.01, 0.18), "LaneMark", shadows=False))
    parts.append(mesh("Cross Street", (24, 0.012, 0), (9, 0.02, 60), "Asphalt", shadows=False))
    for i in range(6):
        parts.append(mesh(f"Crossing {i}", (18.5, 0.03, -3.75 + i * 1.5), (3, 0.01, 0.7), "LaneMark", shadows=False))
    return group_node("Street", parts)


def square():
    centre = (80, 0, 0)
    parts = [mesh("Paving", add(centre, (0, 0.05, 0)), (32, 0.1, 30), "Concrete", shadows=False)]
    parts.append(mesh("Basin", add(centre, (0, 0.35, 0)), (7, 0.35, 7), "Concrete", "Cylinder"))
    parts.append(mesh("Water", add(centre, (0, 0.68, 0)), (6.4, 0.02, 6.4), "Water", "Cylinder", shadows=False))
    parts.append(mesh("Column", add(centre, (0, 1.6, 0)), (0.7, 1.3, 0.7), "Concrete", "Cylinder"))
    parts.append(mesh("Bowl", add(centre, (0, 2.9, 0)), (2.2, 0.25, 2.2), "Concrete", "Cylinder"))
    props = []
    for i, (x, z) in enumerate([(-12, -11), (-12, 11), (12, -11), (12, 11)]):
        props.append(instance("props/LampPost", f"Lamp {i}", add(centre, (x, 0, z)), 90 if x < 0 else -90))
    for i, (x, z, yaw) in enumerate([(-6, -9, 90), (6, -9, -90), (-6, 9, 90), (6, 9, -90)]):
        props.append(instance("props/Bench", f"Bench {i}", add(centre, (x, 0.1, z)), yaw))
    for i, (x, z) in enumerate([(-14, -4), (-14, 4), (14, -6), (14, 6), (0, -13), (0, 13)]):
        props.append(instance("props/Tree", f"Tree {i}", add(centre, (x, 0.1, z))))
    return group_node("Square", parts + props)


def flat_block(name, position, size, wall, parapet=True):
    """A flat-roofed block standing on the ground, with a parapet round its roof."""
    x, y, z = position
    w, h, d = size
    parts = [mesh("Walls", (x, h / 2, z), (w, h, d), wall, collider=True),
             mesh("Roof", (x, h + 0.05, z), (w - 0.2, 0.1, d - 0.2), "Concrete", shadows=False)]
    if parapet:
        for i, (dx, dz, sx, sz) in enumerate([(0, d / 2, w, 0.3), (0, -d / 2, w, 0.3), (w / 2, 0, 0.3, d), (-w / 2, 0, 0.3, d)]):
            parts.append(mesh(f"Parapet {i}", (x + dx, h + 0.3, z + dz), (sx, 0.6, sz), wall))
    for row in range(int(h // 3)):
        parts.append(mesh(f"Windows {row}", (x - w / 2 - 0.03, 1.8 + row * 3, z), (0.06, 1.1, d * 0.8), "Window", shadows=False))
    parts.append(mesh("Water Tank", (x + w * 0.3, h + 0.9, z - d * 0.3), (1.2, 0.8, 1.2), "Metal", "Cylinder"))
    return group_node(name, parts)


def houses():
    """Rows of pitched-roof houses along both sides of the street, gaps left for the cross street."""
    walls = ["props/House", "props/TallHouse", "props/Shed"]
    rows = []
    xs = [8, 17, 32, 41, 50, 59]
    for side in (-1, 1):
        for i, x in enumerate(xs):
            if side > 0 and 36 <= x <= 56:
                continue  # the warehouse
            kind = walls[(i + (side > 0)) % len(walls)]
            z = side * 12.5
            rows.append(instance(kind, f"House {'L' if side > 0 else 'R'}{i}", (x, 0, z), -90 * side))
    return group_node("Houses", rows)


def street_props():
    props = []
    for i, x in enumerate(range(14, 66, 12)):
        props.append(instance("props/LampPost", f"Street Lamp {i}", (x, 0.16, 6.6), -90))
    for i, (x, z, yaw) in enumerate([(36, 2.6, 12), (52, -2.4, 170)]):
        props.append(instance("props/WreckedCar", f"Wreck {i}", (x, 0, z), yaw))
    for i, x in enumerate([30, 46, 58]):
        props.append(instance("props/Bin", f"Bin {i}", (x, 0.16, -7.2)))
        props.append(instance("props/Hydrant", f"Hydrant {i}", (x + 4, 0.16, 7.2)))
    return group_node("Street Props", props)


def blocks():
    return [flat_block("Warehouse", (46, 0, 24), (14, 8, 30), "WallOchre"),
            flat_block("Garage", (91, 0, 30), (14, 6, 26), "WallMint"),
            flat_block("Town Hall", (104, 0, 0), (10, 12, 26), "WallRose"),
            flat_block("Sniper Block", (-3.5, 0, 0), (10, 18, 12), "WallCream", parapet=False)]


def backdrop():
    trees = []
    for i in range(14):
        trees.append(instance("props/Tree", f"Far Tree {i}", (20 + i * 7, 0, 30 + (i % 3) * 3)))
        trees.append(instance("props/Tree", f"Near Tree {i}", (20 + i * 7, 0, -30 - (i % 2) * 4)))
    return group_node("Backdrop", trees)


# --- the player's scope -----------------------------------------------------------------------

def scope():
    return {
        "name": "Scope Camera", "tag": "MainCamera",
        "transform": transform(SCOPE, (pitch_to(SCOPE, GROUPS[0][1]), yaw_to(SCOPE, GROUPS[0][1]), 0)),
        "components": [
            {"type": "Camera", "fields": {"fieldOfView": SCOPE_FOV, "nearClipPlane": 0.5, "farClipPlane": 400,
                                          "clearFlags": "Sky", "skyTopColor": "#6FB3E0", "skyHorizonColor": "#E4EBD6"}},
            {"type": "NightVisionEffect", "enabled": False},
            {"type": "SniperCameraMove", "fields": {
                "mouseMoveSpeed": DRAG, "nightVision": "/Scope Camera", "_light": "/Sun",
                "countOfBullets": 10, "bullet": "Bullet", "bulletHolder": ["/Scope Camera/Muzzle"],
                "mask": ["HitBox"]}}],
        "children": [{"name": "Muzzle", "transform": transform((0, -0.25, 0.8))}]}


def scope_overlay():
    """The view through the scope: the round sight in the middle of the screen, black around it, the arrow to the citizen, and the bullets left in the magazine."""
    def rect(anchor_min, anchor_max, position, size, pivot=None):
        fields = {"anchorMin": anchor_min, "anchorMax": anchor_max, "anchoredPosition": position, "sizeDelta": size}
        if pivot:
            fields["pivot"] = pivot
        return {"type": "RectTransform", "fields": fields}

    def black(name, anchor_min, anchor_max, size, pivot):
        return {"name": name, "layer": "UI",
                "components": [rect(anchor_min, anchor_max, [0, 0], size, pivot),
                               {"type": "Image", "fields": {"color": "#000000", "raycastTarget": False}}]}

    sight = {"name": "Sight", "layer": "UI",
             "components": [rect([0.5, 0.5], [0.5, 0.5], [0, 0], [1080, 1080]),
                            {"type": "Image", "fields": {"sprite": "scope_overlay", "raycastTarget": False}}],
             # Black beyond the sight on every side: above and below it on a portrait screen, and
             # beside it too where the canvas is wider than the design (a landscape window).
             "children": [black("Above", [0, 1], [1, 1], [0, 1000], [0.5, 0]),
                          black("Below", [0, 0], [1, 0], [0, 1000], [0.5, 1]),
                          black("Left", [0, 0], [0, 1], [3000, 3000], [1, 0.5]),
                          black("Right", [1, 0], [1, 1], [3000, 3000], [0, 0.5])]}
    # The arrow to the citizen, on the sight's rim; hidden while the citizen is in the sight.
    guide = {"name": "Guide", "layer": "UI",
             "components": [rect([0, 0], [1, 1], [0, 0], [0, 0]),
                            {"type": "ScopeGuide", "fields": {"scope": "/Scope Camera", "spawner": "/SpawnManager",
                                                              "arrow": "/Scope/Guide/Arrow", "rim": 420}}],
             "children": [{"name": "Arrow", "layer": "UI", "active": False,
                           "components": [rect([0.5, 0.5], [0.5, 0.5], [0, 0], [150, 150]),
                                          {"type": "Image", "fields": {"sprite": "guide_arrow", "color": "#F2B84B",
                                                                       "raycastTarget": False}}]}]}
    count = {"name": "Bullet Count", "layer": "UI",
             "components": [rect([0.5, 0], [0.5, 0], [0, 300], [400, 90]),
                            {"type": "Label", "fields": {"text": "10 / 10", "fontSize": 56, "alignment": "MiddleCenter",
                                                         "color": "#F2B84B", "outlineWidth": 2, "outlineColor": "#000000"}},
                            {"type": "ScopeBulletCount", "fields": {"scope": "/Scope Camera", "label": "/Scope/Bullet Count"}}]}
    return {"name": "Scope", "layer": "UI",
            "components": [{"type": "Canvas", "fields": {"referenceResolution": [1080, 1920], "screenMatchMode": "Expand",
                                                         "sortOrder": 5}},
                           rect([0, 0], [1, 1], [0, 0], [0, 0])],
            "children": [sight, guide, count]}


def light():
    return {"name": "Sun", "transform": transform(rotation=(42, -60, 0)),
            "components": [{"type": "Light", "fields": {"color": "#FFF1D6", "intensity": 1.0, "shadows": True,
                                                        "shadowStrength": 0.7, "shadowDistance": 140}}]}


def environment():
    return {"name": "Environment",
            "components": [{"type": "RenderSettings", "fields": {"ambientSkyColor": "#A9C4DA", "ambientGroundColor": "#7A805E",
                                                                 "fog": True, "fogColor": "#E4EBD6", "fogStart": 90,
                                                                 "fogEnd": 260}}]}


# --- the zone groups --------------------------------------------------------------------------

def bounds(position, yaw):
    """The scope's pitch and yaw over a group's whole drift, zombies to citizen, feet to above."""
    pitches, yaws = [], []
    for x in (ZOMBIES[0] - DRIFT, ZOMBIES[0], 1.5):
        for y in (0.0, 2.0, HELP_ABOVE):
            for z in (ZOMBIES[2], -ZOMBIES[2]):
                point = add(position, rotate_y(yaw, (x, y, z)))
                pitches.append(pitch_to(SCOPE, point))
                yaws.append(yaw_to(SCOPE, point))
    return {"maXxBounds": num(max(pitches) + MARGIN_PITCH), "miNxBounds": num(max(min(pitches) - MARGIN_PITCH, 0.5)),
            "maXyBounds": num(max(yaws) + MARGIN_YAW), "miNyBounds": num(min(yaws) - MARGIN_YAW)}


def zone_groups():
    groups = []
    for name, position, heading in GROUPS:
        # Its x axis to the right of the view unless it has a heading of its own.
        yaw = yaw_to(SCOPE, position) if heading is None else heading
        fields = {"player": "/Scope Camera", "moveSpeed": 1.5}
        fields.update(bounds(position, yaw))
        groups.append({"name": name, "transform": transform(position, (0, yaw, 0)),
                       "components": [{"type": "RelativeMotion", "fields": fields}]})
    return {"name": "Zone Groups", "children": groups}


def helicopter():
    def part(name, position, scale, material, mesh_name="Box", rotation=None):
        return mesh(name, position, scale, material, mesh_name, rotation)

    rotor = {"name": "Rotor", "transform": transform((0, 1.15, 0)),
             "components": [{"type": "TweenAnimation", "fields": {
                 "kind": "LocalRotate", "endValue": [0, 360, 0], "rotateMode": "FullTurns", "relative": True,
                 "duration": 0.3, "loops": -1, "ease": "Linear"}}],
             "children": [part("Blade A", (0, 0, 0), (9, 0.06, 0.35), "TruckDark"),
                          part("Blade B", (0, 0, 0), (0.35, 0.06, 9), "TruckDark"),
                          part("Hub", (0, -0.1, 0), (0.4, 0.15, 0.4), "Metal", "Cylinder")]}
    tail_rotor = {"name": "Tail Rotor", "transform": transform((0.25, 0.55, -5.1)),
                  "components": [{"type": "TweenAnimation", "fields": {
                      "kind": "LocalRotate", "endValue": [360, 0, 0], "rotateMode": "FullTurns", "relative": True,
                      "duration": 0.2, "loops": -1, "ease": "Linear"}}],
                  "children": [part("Blade", (0, 0, 0), (0.05, 1.6, 0.2), "TruckDark")]}
    body = [part("Cabin", (0, 0.2, 0), (2.2, 1.8, 3.6), "TruckOlive", "Sphere"),
            part("Canopy", (0, 0.35, 1.35), (1.6, 1.0, 1.2), "Window", "Sphere"),
            part("Tail Boom", (0, 0.45, -3.0), (0.35, 0.35, 4.2), "TruckOlive"),
            part("Fin", (0, 0.95, -4.9), (0.1, 1.0, 0.7), "TruckOlive"),
            part("Mast", (0, 0.95, 0), (0.25, 0.5, 0.25), "Metal", "Cylinder"),
            part("Skid Left", (-0.9, -0.9, 0), (0.1, 0.1, 3.2), "Metal"),
            part("Skid Right", (0.9, -0.9, 0), (0.1, 0.1, 3.2), "Metal"),
            part("Strut FL", (-0.75, -0.6, 0.8), (0.08, 0.6, 0.08), "Metal"),
            part("Strut FR", (0.75, -0.6, 0.8), (0.08, 0.6, 0.08), "Metal"),
            part("Strut BL", (-0.75, -0.6, -0.8), (0.08, 0.6, 0.08), "Metal"),
            part("Strut BR", (0.75, -0.6, -0.8), (0.08, 0.6, 0.08), "Metal"),
            part("Winch", (0, -0.75, 0), (0.3, 0.3, 0.3), "Metal")]
    return {"name": "Helicopter", "transform": transform(HELI_START, (0, -30, 0)),
            "components": [{"type": "LineRenderer", "fields": {"width": 0.08, "color": "#C9A66B"}},
                           {"type": "HeliDown", "fields": {"Ypos": 11, "nonLoopParticle": "effects/Poof",
                                                           "spwn": "/SpawnManager"}}],
            "children": [{"name": "Model", "children": body + [rotor, tail_rotor]}]}


def spawner():
    return {"name": "SpawnManager",
            "components": [{"type": "SpawnManager", "fields": {
                "cityzen": CITIZENS, "cityzenSpawnPoint": [0, 0, 0], "_zombie": EATERS,
                "zombieSpawnPoint": list(ZOMBIES), "par": "/Zone Groups", "BonusGame": True, "maxZones": len(GROUPS),
                "heli": "/Helicopter", "cam": "/Scope Camera"}}]}


# --- writing ----------------------------------------------------------------------------------

def scene():
    with open(os.path.join(HERE, "fixed.json")) as f:
        fixed = json.load(f)["objects"]
    town = [ground(), street(), square(), houses(), street_props(), *blocks(), backdrop()]
    # The result screens come before the spawner: a spawner with no group to play starts the win
    # as it is created.
    return {"objects": fixed + [scope_overlay(), scope(), light(), environment(), *town, zone_groups(), helicopter(),
                                spawner()]}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(HERE, "..", "..", "assets"))
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    args = parser.parse_args()
    path = os.path.join(args.out, "scenes", "SniperGame.json")
    text = json.dumps(scene(), indent=2) + "\n"
    if args.check:
        if not os.path.exists(path) or open(path).read() != text:
            print(f"{path}: differs from tools/snipergen/snipergen.py; run it", file=sys.stderr)
            return 1
        return 0
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        out.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
