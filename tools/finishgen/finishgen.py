#!/usr/bin/env python3
"""Writes the level's finish: the walled yard the truck rolls into, its gate, the zombies and the
car that rush the gate, and the camera that watches it all and falls over.

    tools/finishgen/finishgen.py            # writes the templates below
    tools/finishgen/finishgen.py --check    # exits 1 if a committed template differs

Layout of the yard, in its own axes (+Z is the way the truck drives; the spawner places the yard
on the road at its win-zone point): the entry trigger across the road at 0, the gate at GATE_Z,
the truck's stop at END_Z, the back wall at BACK_Z. The runners and the car come from behind the
truck and run at the gate from outside.
"""
import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
TEMPLATES = ROOT / "assets/templates"

GATE_Z = 5.0
GATE_HALF = 4.0  # the gate's half width; each wing is that wide
WALL_X = 8.0
BACK_Z = 28.0
END_Z = 16.0
CAMERA_HEIGHT = 4.5
WALL_HEIGHT = 3.4
RUNNER_POINTS = [[-5, 0.75, -12], [0, 0.75, -17], [5, 0.75, -12], [-2.5, 0.75, -22], [2.5, 0.75, -22]]
CAR_START = [0, 0, -8]  # on the road behind the truck, in line with the gate
DOOR_POINT = [0, 0, GATE_Z - 1.4]  # outside the gate, where the rush stops

SKY = {"clearFlags": "Sky", "skyTopColor": "#6D8FA8", "skyHorizonColor": "#D3D6C2"}  # the street's sky

RUNNER = "Finish Runner"
RUSH_CAR = "Finish Car"
ZONE = "Win Zone"


def renamed(node, old, new):
    """Every object path under the root follows the root's new name."""
    if isinstance(node, dict):
        return {key: renamed(value, old, new) for key, value in node.items()}
    if isinstance(node, list):
        return [renamed(value, old, new) for value in node]
    if isinstance(node, str) and (node == old or node.startswith(old + "/")):
        return new + node[len(old):]
    return node


def mesh(name, position, scale, material, mesh_name="Box", rotation=None):
    transform = {"position": position, "scale": scale}
    if rotation:
        transform["rotation"] = rotation
    return {"name": name, "transform": transform,
            "components": [{"type": "MeshRenderer", "fields": {"mesh": mesh_name, "material": material}}]}


def solid(name, position, size, material, layer="Prop"):
    """A box that is seen and stands in the way."""
    node = mesh(name, position, size, material)
    node["layer"] = layer
    node["components"].append({"type": "BoxCollider", "fields": {"size": [1, 1, 1]}})
    return node


def runner():
    """The street's normal zombie as a SetupedZombie, its navigation agent off: tweens move it."""
    zombie = json.loads((TEMPLATES / "zombies/Normal.json").read_text())
    out = renamed(zombie, "/" + zombie["name"], "/" + RUNNER)
    out["name"] = RUNNER
    for component in out["components"]:
        if component["type"] == "Zombie":
            component["type"] = "SetupedZombie"
    out["components"].append({"type": "NavAgent", "enabled": False, "fields": {"speed": 3.5, "radius": 0.35}})
    return out


def seen_only(node):
    """The node and its children with their renderers alone."""
    out = {key: value for key, value in node.items() if key not in ("components", "children")}
    renderers = [c for c in node.get("components", []) if c["type"] == "MeshRenderer"]
    if renderers:
        out["components"] = renderers
    if node.get("children"):
        out["children"] = [seen_only(child) for child in node["children"]]
    return out


def rush_car():
    """The zombie car's body and looks without its driver, crew or wheels' physics: one push sends
    it at the gate and it rolls on its box."""
    car = json.loads((TEMPLATES / "cars/Left.json").read_text())
    looks = [child for child in car["children"]
             if child.get("components") and all(c["type"] == "MeshRenderer" for c in child["components"])]
    for rig in (child for child in car["children"] if child["name"].startswith("Wheel Rig")):
        for wheel in rig.get("children", []):
            at = wheel.get("transform", {})
            looks.append(dict(seen_only(wheel), transform=dict(at, position=[a + b for a, b in zip(
                rig["transform"]["position"], at.get("position", [0, 0, 0]))])))
    # On the ragdoll layer: thrown about by physics alone, it meets the ground and the gate but
    # not the truck or the zombies crowding the gate, who would stop it short.
    return {"name": RUSH_CAR, "tag": "ZombieCar", "layer": "Ragdoll",
            "components": [{"type": "Rigidbody", "fields": {"mass": 25000.0, "drag": 0.05, "angularDrag": 1.0}},
                           {"type": "BoxCollider", "fields": {"size": [1.8, 1.1, 4.2], "center": [0, 0.55, 0]}}],
            "children": looks}


def wing(side):
    """A gate wing on its hinge, swung open along the road until the gate closes."""
    sign = -1 if side == "Left" else 1
    root = f"/{ZONE}/Gate/{side} Hinge"
    plate = solid(f"{side} Wing", [-sign * GATE_HALF / 2, WALL_HEIGHT / 2, 0], [GATE_HALF - 0.05, WALL_HEIGHT - 0.2, 0.2], "Rust")
    plate["components"].append({"type": "DoorCollision",
                                "fields": {"explousionVFX": f"{root}/{side} Wing/Sparks", "power": 200000000.0, "radius": 6.0}})
    plate["children"] = [{"template": "effects/Explosion", "name": "Sparks", "active": False},
                         mesh("Brace", [0, 0, -0.6], [0.95, 0.08, 0.5], "Metal")]
    return {"name": f"{side} Hinge", "transform": {"position": [sign * GATE_HALF, 0, GATE_Z], "rotation": [0, sign * 90, 0]},
            "components": [{"type": "TweenAnimation", "fields": {"kind": "LocalRotate", "endValue": [0, 0, 0], "duration": 0.7,
                                                                  "ease": "OutBounce", "autoplay": False}}],
            "children": [plate, mesh(f"{side} Post", [0, WALL_HEIGHT / 2 + 0.2, 0], [0.35, WALL_HEIGHT + 0.4, 0.35], "Metal")]}


def walls():
    side_length = BACK_Z - GATE_Z
    front = WALL_X - GATE_HALF - 0.2
    out = []
    for name, sign in (("Left", -1), ("Right", 1)):
        out.append(solid(f"{name} Wall", [sign * WALL_X, WALL_HEIGHT / 2, GATE_Z + side_length / 2], [0.4, WALL_HEIGHT, side_length], "Concrete"))
        out.append(solid(f"{name} Front Wall", [sign * (WALL_X - front / 2), WALL_HEIGHT / 2, GATE_Z], [front, WALL_HEIGHT, 0.4], "Concrete"))
        for k in range(3):
            out.append(mesh(f"{name} Sandbags {k}", [sign * (WALL_X - 1.2 - 1.3 * k), 0.35, BACK_Z - 1.2], [1.2, 0.7, 0.7], "Sandbag"))
    out.append(solid("Back Wall", [0, WALL_HEIGHT / 2, BACK_Z], [2 * WALL_X, WALL_HEIGHT, 0.4], "Concrete"))
    out.append(mesh("Floor", [0, 0.01, (GATE_Z + BACK_Z) / 2], [2 * WALL_X, 0.02, BACK_Z - GATE_Z], "Dirt"))
    return out


def gate():
    bar = mesh("Bar", [0, WALL_HEIGHT + 1.6, GATE_Z - 0.35], [2 * GATE_HALF + 0.6, 0.25, 0.25], "Rust")
    bar["components"].append({"type": "TweenAnimation", "fields": {"kind": "LocalMove", "endValue": [0, WALL_HEIGHT * 0.6, GATE_Z - 0.35],
                                                                    "duration": 0.35, "delay": 0.6, "ease": "InQuad", "autoplay": False}})
    return {"name": "Gate", "children": [wing("Left"), wing("Right"), bar]}


def finish_camera():
    """In the yard's back corner, looking over the truck at the gate and the street beyond it; its
    mast stands on the ground, so that the fall ends there."""
    camera = {"name": "Finish Camera", "tag": "MainCamera", "active": False,
              "transform": {"position": [0, CAMERA_HEIGHT, 0], "rotation": [7, 197, 0]},
              "components": [
                  {"type": "Camera", "fields": {"fieldOfView": 62, "nearClipPlane": 0.1, "farClipPlane": 250, **SKY}},
                  {"type": "BrokenGlassEffect", "enabled": False, "fields": {"impactPoint": [0.42, 0.58], "cracks": 13, "seed": 7}},
                  {"type": "TweenAnimation", "fields": {"kind": "LocalMove", "endValue": [0.3, CAMERA_HEIGHT + 0.15, 0], "duration": 1.6,
                                                        "loops": -1, "loopType": "Yoyo", "ease": "InOutSine"}},
                  {"type": "CameraBroke", "fields": {"glass": f"/{ZONE}/Camera Mast/Finish Camera",
                                                     "anims": f"/{ZONE}/Camera Mast/Finish Camera"}}]}
    return {"name": "Camera Mast", "transform": {"position": [5.5, 0.25, BACK_Z - 2.5]}, "children": [camera]}


def win_zone():
    points = [{"name": f"Runners {i}", "transform": {"position": p}} for i, p in enumerate(RUNNER_POINTS)]
    return {
        "name": ZONE,
        "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [2 * WALL_X, 4, 2], "center": [0, 2, 0]}},
            {"type": "WinRoutime", "fields": {
                "cam1": f"/{ZONE}/Camera Mast/Finish Camera",
                "endTruckPoint": f"/{ZONE}/End",
                "Door": [f"/{ZONE}/Gate/Left Hinge", f"/{ZONE}/Gate/Right Hinge", f"/{ZONE}/Gate/Bar"],
                "zombie": "finish/Runner",
                "car": "finish/RushCar",
                "spawnPoint": f"/{ZONE}/Car Start",
                "ZMBspawnPoint": [f"/{ZONE}/{p['name']}" for p in points],
                "zmbEndPoint": f"/{ZONE}/Door Point",
                "force": 20000000.0}}],
        "children": [
            {"name": "End", "transform": {"position": [0, 0, END_Z]}, "components": [{"type": "EndPoint"}]},
            {"name": "Door Point", "transform": {"position": DOOR_POINT}},
            {"name": "Car Start", "transform": {"position": CAR_START}},
            *points,
            gate(),
            *walls(),
            finish_camera()]}


OUTPUTS = {"finish/Runner.json": runner, "finish/RushCar.json": rush_car, "WinZone.json": win_zone}


def main():
    check = "--check" in sys.argv[1:]
    differs = False
    for name, build in OUTPUTS.items():
        path = TEMPLATES / name
        text = json.dumps(build(), indent=2) + "\n"
        if not check:
            path.write_text(text)
        elif not path.exists() or path.read_text() != text:
            print(f"{path.relative_to(ROOT)} differs from what tools/finishgen/finishgen.py writes", file=sys.stderr)
            differs = True
    return 1 if differs else 0


if __name__ == "__main__":
    sys.exit(main())
