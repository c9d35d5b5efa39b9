#!/usr/bin/env python3
"""Writes the zombie-car templates from one description, mirrored for the two sides of the road.

    tools/cargen/cargen.py [--out DIR] [--check]

A zombie car is a low-poly open pickup on four wheel colliders: a marauder driving, a marauder in
the bed throwing bottles and a kneeling armed bot whose muzzle points across the road at the truck.
The car on the right of the road ("cars/Right") drives in the lane at +LANE and looks left; the
one on the left ("cars/Left") is its mirror image. Both enter along a curve from a spawn point
ENTRY_SIDE units off the centre line, ending in their lane 24 units further on. The templates are
written under DIR/templates/cars (DIR defaults to the assets folder); edit this file, not them.
With --check nothing is written: it fails, naming the file, when a template there differs.
"""

import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

LANE = 3.2         # units from the road's centre line
ENTRY_SIDE = 7.5   # where a car's spawn point is expected, units from the centre line
FOLLOW = 1.5       # how far ahead of the truck the car keeps, so the bot in its bed is level with it

# A 25-tonne body: heavy enough that the wreck push throws it about as far as the truck's own loss
# push throws the truck. The wheels are the vehicle module's tested ones scaled by the same mass.
MASS = 25000.0
SCALE = MASS / 1200.0

# A bottle that bursts by the truck costs it 2 points for each of its three colliders; a rider
# throws less often than a marauder on foot, so that one car alongside is not a lost level.
THROW_DELAY = 5.0

WHEEL_COLOURS = ["#2B2B2B", "#7A4A1E", "#B8321E", "#FF2A12"]

BODY_PAINT = {"Right": "Rust", "Left": "WallSky"}
THROWER = {"Right": "marauders/Left", "Left": "marauders/Right"}


# The cylinder primitive is twice as tall as it is wide: a scale of h along its axis is 2h long.
def mesh(name, position, scale, material, mesh_name="Box", rotation=None, shadows=True):
    transform = {"position": position, "scale": scale}
    if rotation:
        transform["rotation"] = rotation
    fields = {"mesh": mesh_name, "material": material}
    if not shadows:
        fields["castShadows"] = False
    return {"name": name, "transform": transform, "components": [{"type": "MeshRenderer", "fields": fields}]}


def body_meshes(s, paint):
    x = lambda v: round(v * s, 4)  # noqa: E731  (sides mirror across the car's middle)
    return [
        mesh("Chassis", [0, 0.75, 0], [1.8, 0.6, 4.2], paint),
        mesh("Sill", [0, 0.47, 0], [1.84, 0.08, 3.6], "TruckDark"),
        mesh("Hood", [0, 1.1, 1.45], [1.7, 0.12, 1.25], paint, rotation=[-3, 0, 0]),
        mesh("Windscreen", [0, 1.42, 0.72], [1.6, 0.55, 0.05], "Window", rotation=[-20, 0, 0], shadows=False),
        mesh("Roll Bar", [0, 1.7, -0.3], [1.7, 0.08, 0.08], "Metal"),
        mesh("Roll Bar Post L", [-0.8, 1.38, -0.3], [0.08, 0.64, 0.08], "Metal"),
        mesh("Roll Bar Post R", [0.8, 1.38, -0.3], [0.08, 0.64, 0.08], "Metal"),
        mesh("Seat", [x(0.4), 1.1, 0.05], [0.6, 0.1, 0.6], "TruckDark"),
        mesh("Seat Back", [x(0.4), 1.38, -0.22], [0.6, 0.55, 0.1], "TruckDark"),
        mesh("Steering Wheel", [x(0.4), 1.35, 0.55], [0.36, 0.04, 0.36], "TruckDark", "Cylinder", rotation=[60, 0, 0]),
        mesh("Bed Wall L", [-0.86, 1.25, -1.2], [0.1, 0.4, 1.8], paint),
        mesh("Bed Wall R", [0.86, 1.25, -1.2], [0.1, 0.4, 1.8], paint),
        mesh("Tailgate", [0, 1.25, -2.06], [1.8, 0.4, 0.1], paint),
        mesh("Rust Patch", [x(0.91), 0.8, 0.9], [0.02, 0.3, 0.7], "Rust"),
        mesh("Bumper Front", [0, 0.58, 2.15], [1.9, 0.2, 0.15], "Metal"),
        mesh("Bumper Rear", [0, 0.58, -2.15], [1.9, 0.2, 0.15], "Metal"),
        mesh("Headlight L", [-0.6, 0.88, 2.11], [0.3, 0.15, 0.05], "LampGlow", shadows=False),
        mesh("Headlight R", [0.6, 0.88, 2.11], [0.3, 0.15, 0.05], "LampGlow", shadows=False),
        mesh("Tail Light L", [-0.7, 0.88, -2.11], [0.25, 0.12, 0.05], "TailLight", shadows=False),
        mesh("Tail Light R", [0.7, 0.88, -2.11], [0.25, 0.12, 0.05], "TailLight", shadows=False),
    ]


def wheel(root, label, x, z):
    rig = "Wheel Rig " + label
    return {
        "name": rig,
        "transform": {"position": [x, 0.57, z]},
        "components": [{"type": "WheelCollider", "fields": {
            "radius": 0.35, "suspensionDistance": 0.3,
            "spring": round(35000 * SCALE), "damper": round(4500 * SCALE)}}],
        "children": [{
            # Shootable: every collision counts as a hit, so the box around the tyre is on the one
            # layer that meets nothing but bullets; kerbs and the road never knock the wheel off.
            "name": "Wheel",
            "layer": "HitBox",
            "transform": {"position": [0, -0.22, 0], "rotation": [0, 0, 90], "scale": [0.7, 0.14, 0.7]},
            "components": [
                {"type": "MeshRenderer", "fields": {"mesh": "Cylinder", "material": "Tyre"}},
                {"type": "BoxCollider", "fields": {"size": [0.72, 1.8, 0.72]}},
                {"type": "WheelCollision", "fields": {
                    "WCol": f"/{root}/{rig}", "wheelColor": WHEEL_COLOURS, "shootsToBreak": len(WHEEL_COLOURS),
                    "car": f"/{root}"}},
            ],
        }],
    }


def car(side):
    s = 1 if side == "Right" else -1
    root = "Zombie Car " + side
    facing_truck = [0, -90 * s, 0]
    return {
        "name": root,
        "tag": "ZombieCar",
        "layer": "Prop",
        "components": [
            {"type": "Rigidbody", "fields": {"mass": MASS, "drag": 0.05, "angularDrag": 1.0}},
            {"type": "BoxCollider", "fields": {"size": [1.8, 0.6, 4.2], "center": [0, 0.75, 0]}},
            {"type": "VehicleController", "fields": {
                "maxMotorTorque": round(700 * SCALE), "maxBrakeTorque": round(1500 * SCALE), "maxSteerAngle": 30}},
            {"type": "AiDriver", "enabled": False, "fields": {
                "lane": LANE * s, "followOffset": FOLLOW, "maxSpeed": 25}},
            {"type": "CarCollision", "fields": {
                "_objectType": "Car",
                "fireTemplate": f"/{root}/Fire",
                "cc": f"/{root}",
                "explousionVFX": f"/{root}/Explosion",
                "FireVFX": f"/{root}/Fire",
                "maroder": [f"/{root}/Driver", f"/{root}/Thrower"],
                "path": [[-1.2 * s, 0, 6], [-3.2 * s, 0, 15], [round((LANE - ENTRY_SIDE) * s, 4), 0, 24]]}},
        ],
        "children": body_meshes(s, BODY_PAINT[side]) + [
            wheel(root, "FL", -0.85, 1.3), wheel(root, "FR", 0.85, 1.3),
            wheel(root, "RL", -0.85, -1.3), wheel(root, "RR", 0.85, -1.3),
            {"template": "marauders/Driver", "name": "Driver", "transform": {"position": [0.4 * s, 0.55, 0.2]}},
            {"template": THROWER[side], "name": "Thrower",
             "transform": {"position": [0.25 * s, 0.8, -0.8], "rotation": facing_truck},
             "components": [{"type": "MaroderController", "fields": {"throwDelay": THROW_DELAY}}]},
            {"template": "cars/Bot", "name": "Bot",
             "transform": {"position": [-0.3 * s, 0.6, -1.7], "rotation": facing_truck},
             "components": [{"type": "BotShooting", "fields": {"car": f"/{root}"}}]},
            {"template": "effects/Fire", "name": "Fire", "active": False,
             "transform": {"position": [0, 1.25, 1.4], "scale": [2.2, 2.2, 2.2]}},
            {"name": "Explosion", "active": False, "transform": {"position": [0, 1.2, 0]}, "children": [
                {"template": "effects/Explosion", "name": "Blast", "transform": {"scale": [2.5, 2.5, 2.5]}},
                {"template": "effects/Fire", "name": "Flames", "transform": {"position": [0, 0.2, -0.6], "scale": [3, 3, 3]}},
            ]},
        ],
    }


def bot():
    return {
        "name": "Bot",
        "components": [{"type": "BotShooting", "fields": {
            "shootPoint": "/Bot/Gun/Muzzle", "bullet": "cars/BotBullet", "car": None}}],
        "children": [
            mesh("Legs", [0, 0.2, 0.05], [0.38, 0.4, 0.45], "Trousers"),
            mesh("Torso", [0, 0.62, 0], [0.46, 0.5, 0.28], "JacketOlive"),
            mesh("Head", [0, 1.02, 0], [0.26, 0.28, 0.26], "ZombiePale"),
            mesh("Visor", [0, 1.05, 0.13], [0.22, 0.07, 0.02], "EyeDark"),
            mesh("Arm", [0.2, 0.6, 0.22], [0.1, 0.1, 0.4], "JacketOlive"),
            {"name": "Gun", "transform": {"position": [0.12, 0.5, 0.3]}, "children": [
                mesh("Receiver", [0, 0, 0], [0.1, 0.14, 0.4], "Metal"),
                mesh("Barrel", [0, 0.02, 0.35], [0.05, 0.15, 0.05], "TruckDark", "Cylinder", rotation=[90, 0, 0]),
                # Clear of the car's own body, so that a bullet starts outside it.
                {"name": "Muzzle", "transform": {"position": [0, 0.02, 0.55]}},
            ]},
        ],
    }


def bot_bullet():
    # The player's bullets pass the truck; a bot's must hit it, and nothing on the way there: not
    # its own car, the other car's riders or the zombies.
    return {"template": "Bullet", "name": "Bot Bullet", "layer": "EnemyBullet"}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(HERE, "..", "..", "assets"))
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    args = parser.parse_args()
    folder = os.path.join(args.out, "templates", "cars")
    templates = {"Right": car("Right"), "Left": car("Left"), "Bot": bot(), "BotBullet": bot_bullet()}
    stale = []
    if not args.check:
        os.makedirs(folder, exist_ok=True)
    for name, template in templates.items():
        path = os.path.join(folder, name + ".json")
        text = json.dumps(template, indent=2) + "\n"
        if args.check:
            if not os.path.exists(path) or open(path).read() != text:
                stale.append(path)
            continue
        with open(path, "w") as out:
            out.write(text)
    for path in stale:
        print(f"{path}: differs from tools/cargen/cargen.py; run it", file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
