#!/usr/bin/env python3
"""Writes a street scene from its short description (tools/streetgen/main_street.json).

    tools/streetgen/streetgen.py [--description FILE] [--assets assets] [--out DIR]

The description says what the street is: the truck's way in at the start, pieces that run its
whole length (road, pavements, verges), rows of props along it, the zombies standing in it, the zones that drop zombies and send
cars, marauders, zone groups of a citizen and its eaters, places for barrels, and a seed for what
is drawn at random. Marauders and groups are hidden until the truck drives into a trigger ahead of
them. Everything in the scene that is not street (game flow, the truck, the HUD) comes verbatim
from the file the description names as "fixed". The scene is written to DIR/<scene> (DIR defaults
to the assets folder); a test writes it afresh and fails when the committed scene differs, so edit
the description, not the scene.
"""

import argparse
import json
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "enemygen"))
from enemygen import dumps, num, nums  # noqa: E402  one JSON style for every generated asset

SIDES = {"left": ("L", -1), "right": ("R", 1)}
PURSUERS = "zombies/pursuers/"


class DescriptionError(Exception):
    pass


def need(entry, key, at):
    if not isinstance(entry, dict) or key not in entry:
        raise DescriptionError(f"{at}: missing '{key}'")
    return entry[key]


def fixed_object_named(setting, at, fixed):
    """The name in a setting's "object", which must be one of the fixed objects'."""
    name = need(setting, "object", at)
    if not any(root.get("name") == name for root in fixed):
        raise DescriptionError(f"{at}/object: no fixed object is named {name!r}")
    return name


def transform(position, yaw=None, scale=None):
    out = {"position": nums(position)}
    if yaw is not None:
        out["rotation"] = [0, num(yaw % 360), 0]
    if scale is not None:
        out["scale"] = nums(scale)
    return out


def gated(obj, from_level):
    """The object, kept only in levels from `from_level` on (none: in every level)."""
    if from_level is not None:
        obj["components"] = obj.get("components", []) + [{"type": "LevelGate", "fields": {"fromLevel": from_level}}]
    return obj


def zone_place(entry, at):
    """A zone's z and the level it first takes part in, from a number or {"z", "fromLevel"}."""
    if isinstance(entry, dict):
        return need(entry, "z", at), entry.get("fromLevel")
    return entry, None


def trigger_box(size):
    return {"type": "BoxCollider", "fields": {"isTrigger": True, "size": nums(size)}}


def sides_of(piece):
    """(name suffix, x sign, yaw turn) for each side a piece is laid on."""
    if piece.get("sides"):
        return [(" Left", "L", -1, 0), (" Right", "R", 1, 180)]
    return [("", "", 1, 0)]


class Street:
    def __init__(self, description):
        self.d = description
        self.random = random.Random(need(description, "seed", "/"))
        street = need(description, "street", "/")
        self.begin, self.end = need(street, "from", "/street"), need(street, "to", "/street")
        if self.end <= self.begin:
            raise DescriptionError("/street: 'to' must lie beyond 'from'")

    def draw(self, value):
        return self.random.choice(value) if isinstance(value, list) else value

    # --- the whole length -------------------------------------------------------------------

    def strips(self):
        length, middle = self.end - self.begin, (self.begin + self.end) / 2
        for i, strip in enumerate(self.d.get("strips", [])):
            at = f"/strips/{i}"
            for suffix, _, sign, _ in sides_of(strip):
                across = need(strip, "across", at)
                obj = {"name": need(strip, "name", at) + suffix}
                if "layer" in strip:
                    obj["layer"] = strip["layer"]
                obj["transform"] = transform([sign * need(strip, "x", at), need(strip, "y", at), middle],
                                             scale=[across[0], across[1], length / strip.get("unit", 1)])
                obj["components"] = need(strip, "components", at)
                yield obj

    def rows(self):
        for i, row in enumerate(self.d.get("rows", [])):
            at = f"/rows/{i}"
            start, every = need(row, "from", at), need(row, "every", at)
            if every <= 0:
                raise DescriptionError(f"{at}/every: must be above 0")
            for suffix, letter, sign, turn in sides_of(row):
                count = int((self.end - start) // every) + 1
                items = [self.row_object(row, at, f"{letter}{k}" if letter else str(k), sign, turn, start + k * every)
                         for k in range(count)]
                # Under one object per row, so that the scene loads in a few steps of its loader.
                yield {"name": need(row, "name", at) + suffix, "children": items}

    def row_object(self, row, at, index, sign, turn, z):
        template = self.draw(row.get("template"))
        x = self.draw(need(row, "x", at))
        if row.get("jitter"):
            z += self.random.uniform(-row["jitter"], row["jitter"])
        name = row.get("item") or (template.rsplit("/", 1)[1] if template else need(row, "item", at))
        obj = {"template": template} if template else {}
        obj["name"] = f"{name} {index}"
        yaw = row["yaw"] + turn if "yaw" in row else None
        obj["transform"] = transform([sign * x, need(row, "y", at), round(z, 2)], yaw, row.get("scale"))
        if template is None:
            obj["components"] = need(row, "components", at)
        overrides = [{"path": path, "components": [{"type": "MeshRenderer", "fields": {"material": self.draw(materials)}}]}
                     for path, materials in row.get("overrides", {}).items()]
        if overrides:
            obj["overrides"] = overrides
        return obj

    # --- what lives in it -------------------------------------------------------------------

    def standing(self):
        for i, entry in enumerate(self.d.get("standing", [])):
            at = f"/standing/{i}"
            yield {"template": need(entry, "template", at), "name": need(entry, "name", at),
                   "transform": transform(need(entry, "at", at), entry.get("yaw"))}

    def zones(self):
        zones = []
        setting = self.d.get("zombieZones")
        for k, entry in enumerate(need(setting, "at", "/zombieZones") if setting else []):
            z, from_level = zone_place(entry, f"/zombieZones/at/{k}")
            path = f"/Zones/Zombie Zone {k}"
            size = need(setting, "size", "/zombieZones")
            points = [{"name": f"Point {j}", "transform": transform(add_y(p, -size[1] / 2))}
                      for j, p in enumerate(need(setting, "points", "/zombieZones"))]
            zones.append(gated(self.zone(f"Zombie Zone {k}", z, size,
                                         {"type": "zomb", "zombies": need(setting, "zombies", "/zombieZones"),
                                          "zmbSpawnPoints": [f"{path}/{p['name']}" for p in points]}, points), from_level))
        setting = self.d.get("carZones")
        for k, entry in enumerate(need(setting, "at", "/carZones") if setting else []):
            z, from_level = zone_place(entry, f"/carZones/at/{k}")
            path = f"/Zones/Car Zone {k}"
            size = need(setting, "size", "/carZones")
            points = [{"name": f"{side.title()} Car Point", "transform": transform(add_y(need(setting, side, "/carZones"), -size[1] / 2))}
                      for side in ("right", "left")]
            zones.append(gated(self.zone(f"Car Zone {k}", z, size,
                                         {"type": "car", "rightCars": need(setting, "rightCars", "/carZones"),
                                          "leftCars": need(setting, "leftCars", "/carZones"),
                                          "rightCarSpawnPoint": f"{path}/Right Car Point",
                                          "leftCarSpawnPoint": f"{path}/Left Car Point"}, points), from_level))
        return {"name": "Zones", "children": zones} if zones else None

    @staticmethod
    def zone(name, z, size, fields, children):
        return {"name": name, "layer": "Zone", "transform": transform([0, size[1] / 2, z]),
                "components": [trigger_box(size), {"type": "SpawnZone", "fields": fields}], "children": children}

    def marauders(self):
        setting = self.d.get("marauders")
        if not setting:
            return None, []
        out, shows = [], []
        for k, entry in enumerate(need(setting, "at", "/marauders")):
            at = f"/marauders/at/{k}"
            side = need(entry, "side", at)
            _, sign = side_sign(side, at)
            name, z = f"Marauder {k}", need(entry, "z", at)
            position = [sign * need(setting, "x", "/marauders"), need(setting, "y", "/marauders"), z]
            out.append({"template": need(need(setting, "templates", "/marauders"), side, "/marauders/templates"), "name": name,
                        "active": False, "transform": transform(position, need(need(setting, "yaw", "/marauders"), side, "/marauders/yaw"))})
            shows.append(gated(self.show(f"Show {name}", z - need(setting, "showFrom", "/marauders"), [f"/Marauders/{name}"]),
                               entry.get("fromLevel")))
        return {"name": "Marauders", "children": out}, shows

    def groups(self):
        setting = self.d.get("groups")
        if not setting:
            return None, []
        out, shows = [], []
        behind, spacing, spread = (need(setting, key, "/groups") for key in ("behind", "spacing", "spread"))
        for k, entry in enumerate(need(setting, "at", "/groups")):
            at = f"/groups/at/{k}"
            _, sign = side_sign(need(entry, "side", at), at)
            path, z = f"/Groups/Group {k}", need(entry, "z", at)
            eaters = need(entry, "eaters", at)
            if len(eaters) > len(spread):
                raise DescriptionError(f"{at}/eaters: more eaters than /groups/spread has places for")
            # The group's own x axis points back down the road: the eaters come up it towards the
            # citizen, and the group's drift to its left carries them all on ahead of the truck.
            members = [{"template": need(entry, "citizen", at), "name": "Citizen", "transform": {"rotation": [0, 270, 0]}}]
            for j, kind in enumerate(eaters):
                members.append({"template": PURSUERS + kind, "name": f"Eater {j}",
                                "transform": transform([behind + j * spacing, 0, spread[j]], 270),
                                "components": [{"type": "SetupedZombie", "fields": {"eatTarget": f"{path}/Citizen"}}]})
            out.append({"name": f"Group {k}", "active": False,
                        "transform": transform([sign * need(setting, "x", "/groups"), 0, z], 90),
                        "components": [{"type": "RelativeMotion",
                                        "fields": {"player": "/Truck", "cityzen": f"{path}/Citizen",
                                                   "zombie": [f"{path}/Eater {j}" for j in range(len(eaters))],
                                                   "moveSpeed": need(setting, "moveSpeed", "/groups")}}],
                        "children": members})
            shows.append(self.show(f"Show Group {k}", z - need(setting, "showFrom", "/groups"), [path]))
        return {"name": "Groups", "children": out}, shows

    def show(self, name, z, targets):
        size = need(self.d, "showTriggerSize", "/")
        return {"name": name, "layer": "Zone", "transform": transform([0, size[1] / 2, z]),
                "components": [trigger_box(size), {"type": "ActivationTrigger", "fields": {"targets": targets}}]}

    def barrels(self):
        setting = self.d.get("barrels")
        if not setting:
            return None
        places = []
        for k, entry in enumerate(need(setting, "at", "/barrels")):
            at = f"/barrels/at/{k}"
            _, sign = side_sign(need(entry, "side", at), at)
            position = [sign * need(setting, "x", "/barrels"), need(setting, "y", "/barrels"), need(entry, "z", at)]
            place = {"name": f"Barrel Place {k}", "transform": transform(position)}
            if "template" in setting:
                place["children"] = [{"template": setting["template"]}]
            places.append(place)
        return {"name": "Barrel Places", "children": places}

    def budget(self, fixed):
        """What sets the truck's hit budget by level number."""
        setting = self.d.get("truckBudget")
        if not setting:
            return None
        name = fixed_object_named(setting, "/truckBudget", fixed)
        fields = {"truck": "/" + name} | {key: need(setting, key, "/truckBudget") for key in ("first", "last", "lastLevel")}
        return {"name": "Hit Budget", "components": [{"type": "HitBudgetRamp", "fields": fields}]}

    def on_start_path(self, fixed):
        """The fixed objects, the one named by the start path set on its way in: its template's
        path and its halt switched on, through the description's points."""
        setting = self.d.get("startPath")
        if not setting:
            return fixed
        name = fixed_object_named(setting, "/startPath", fixed)
        path = {"type": "PathAnimation", "enabled": True,
                "fields": {"waypoints": [nums(p) for p in need(setting, "through", "/startPath")],
                           "duration": num(need(setting, "duration", "/startPath"))}}
        halt = {"type": "StartingMovingPlayer", "enabled": True}
        return [dict(root, components=root.get("components", []) + [path, halt]) if root.get("name") == name else root
                for root in fixed]

    def objects(self, fixed):
        marauders, show_marauders = self.marauders()
        groups, show_groups = self.groups()
        activators = show_marauders + show_groups
        roots = self.on_start_path(fixed) + [self.budget(fixed)] + list(self.strips()) + list(self.rows()) + list(self.standing())
        roots += [self.zones(), marauders, groups, activators and {"name": "Activators", "children": activators}, self.barrels()]
        return [root for root in roots if root]


def add_y(point, dy):
    return [point[0], point[1] + dy, point[2]]


def side_sign(side, at):
    if side not in SIDES:
        raise DescriptionError(f"{at}/side: expected 'left' or 'right', not {side!r}")
    return SIDES[side]


def load_json(path):
    try:
        with open(path) as f:
            return json.load(f)
    except OSError as e:
        raise DescriptionError(f"cannot read it: {e.strerror}")
    except json.JSONDecodeError as e:
        raise DescriptionError(f"line {e.lineno}: {e.msg}")


def generate(description_path):
    """The scene's asset name and its content; a fault names the file and the place in it."""
    try:
        description = load_json(description_path)
        fixed_path = os.path.join(os.path.dirname(description_path), need(description, "fixed", "/"))
        scene = need(description, "scene", "/")
    except DescriptionError as e:
        raise DescriptionError(f"{description_path}: {e}")
    try:
        fixed = need(load_json(fixed_path), "objects", "/")
    except DescriptionError as e:
        raise DescriptionError(f"{fixed_path}: {e}")
    try:
        return scene, {"objects": Street(description).objects(fixed)}
    except DescriptionError as e:
        raise DescriptionError(f"{description_path}: {e}")
    except (TypeError, ValueError, IndexError, AttributeError) as e:
        # A value of the wrong kind somewhere below a key that is there.
        raise DescriptionError(f"{description_path}: a value of the wrong kind: {e}")


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--description", default=os.path.join(HERE, "main_street.json"))
    parser.add_argument("--assets", default=os.path.join(HERE, "..", "..", "assets"))
    parser.add_argument("--out", help="where the scene is written, under its scenes/ name (default: the assets folder)")
    args = parser.parse_args(argv)
    try:
        scene, content = generate(args.description)
    except DescriptionError as e:
        print(f"streetgen: {e}", file=sys.stderr)
        return 2
    path = os.path.join(args.out or args.assets, scene)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(dumps(content) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
