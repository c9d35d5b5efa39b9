#!/usr/bin/env python3
"""Writes the enemy templates (zombies, their pursuing variants and marauders) from tools/enemygen/enemies.json.

    tools/enemygen/enemygen.py [--assets assets] [--out DIR]

Every enemy is the humanoid rig dressed in box meshes. On top of the meshes this adds what makes it
shootable: trigger hit boxes on the bones, loose copies of the limbs that fly off, and for
marauders the bottles in their hands and a ragdoll, a jointed physics copy of the whole body. The
templates are written under DIR/templates (DIR defaults to the assets folder); a test regenerates
them and fails when a committed template differs, so edit the description, not the templates.
"""

import argparse
import copy
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SIDES = ("Left", "Right")


# --- small vector helpers ---------------------------------------------------------------------

def add(a, b):
    return [x + y for x, y in zip(a, b)]


def mirror_point(p):
    return [-p[0], p[1], p[2]]


def mirror_axis(a):
    # A turning axis seen in a mirror across the body's middle plane.
    return [a[0], -a[1], -a[2]]


def mirror_euler(r):
    return [r[0], -r[1], -r[2]]


def rotate(euler, v):
    # The engine's Euler order: roll about Z, then pitch about X, then yaw about Y.
    x, y, z = (math.radians(a) for a in euler)
    vx, vy, vz = v
    vx, vy = vx * math.cos(z) - vy * math.sin(z), vx * math.sin(z) + vy * math.cos(z)
    vy, vz = vy * math.cos(x) - vz * math.sin(x), vy * math.sin(x) + vz * math.cos(x)
    vx, vz = vx * math.cos(y) + vz * math.sin(y), -vx * math.sin(y) + vz * math.cos(y)
    return [vx, vy, vz]


def num(value):
    value = round(value, 4)
    return int(value) if value == int(value) else value


def nums(values):
    return [num(v) for v in values]


# --- the body: rig bones and meshes -----------------------------------------------------------

class Mesh:
    def __init__(self, bone, name, at, rotation, scale, mesh, material, covered_by_body=False):
        self.bone, self.name, self.at, self.rotation = bone, name, at, rotation
        self.scale, self.mesh, self.material = scale, mesh, material
        self.covered_by_body = covered_by_body

    # Half the size of each primitive at scale 1; a cylinder is twice as tall as it is wide.
    HALF_EXTENTS = {"Box": (0.5, 0.5, 0.5), "Sphere": (0.5, 0.5, 0.5), "Cylinder": (0.5, 1.0, 0.5)}

    def corners(self, offset):
        # The corners of the shape's bounding box, in the frame `offset` away from its bone.
        hx, hy, hz = self.HALF_EXTENTS[self.mesh]
        for sx in (-hx, hx):
            for sy in (-hy, hy):
                for sz in (-hz, hz):
                    corner = [sx * self.scale[0], sy * self.scale[1], sz * self.scale[2]]
                    yield add(add(rotate(self.rotation, corner), self.at), offset)

    def node(self, offset=(0, 0, 0)):
        transform = {"position": nums(add(self.at, offset))}
        if any(self.rotation):
            transform["rotation"] = nums(self.rotation)
        transform["scale"] = nums(self.scale)
        return {"name": self.name, "transform": transform,
                "components": [{"type": "MeshRenderer", "fields": {"mesh": self.mesh, "material": self.material}}]}


def sided(name):
    """'*Arm' stands for LeftArm and RightArm; any other name for itself."""
    return [(side, side + name[1:]) for side in SIDES] if name.startswith("*") else [(None, name)]


def placed(entry, side):
    at = entry.get("at", [0, 0, 0])
    rotation = entry.get("rotation", [0, 0, 0])
    return (mirror_point(at), mirror_euler(rotation)) if side == "Left" else (at, rotation)


class Body:
    """The rig's bones with the meshes of one kind on them."""

    def __init__(self, rig, plan, kind, extras):
        self.parent, self.rest, self.children = {}, {}, {}
        for node in rig["nodes"]:
            names = node["path"].split("/")
            bone = names[-1]
            self.parent[bone] = names[-2] if len(names) > 1 else None
            self.rest[bone] = node["rest"]
            self.children.setdefault(bone, [])
            if self.parent[bone]:
                self.children[self.parent[bone]].append(bone)
        self.root = next(b for b, p in self.parent.items() if p is None)
        self.meshes = {bone: [] for bone in self.parent}
        girth = kind.get("girth", 1.0)
        for entry in plan["meshes"]:
            for side, bone in sided(entry["bone"]):
                at, rotation = placed(entry, side)
                scale = [s * girth if axis in entry.get("girth", "") else s for s, axis in zip(entry["scale"], "xyz")]
                material = kind["materials"][entry["role"]]
                self.meshes[bone].append(Mesh(bone, entry["name"], at, rotation, scale, "Box", material))
        for entry in extras:
            for side, bone in sided(entry["bone"]):
                at, rotation = placed(entry, side)
                self.meshes[bone].append(Mesh(bone, entry["name"], at, rotation, entry["scale"], entry.get("mesh", "Box"),
                                              entry["material"], entry.get("body", False)))

    def offset(self, bone, frame):
        """Where `bone` sits at rest in the frame of its ancestor `frame` (the rig has no rest turns)."""
        total = [0, 0, 0]
        while bone != frame:
            total = add(total, self.rest[bone])
            bone = self.parent[bone]
        return total

    def is_below(self, bone, ancestor):
        while bone is not None:
            if bone == ancestor:
                return True
            bone = self.parent[bone]
        return False


def bounds(points):
    low = [min(p[i] for p in points) for i in range(3)]
    high = [max(p[i] for p in points) for i in range(3)]
    return [(l + h) / 2 for l, h in zip(low, high)], [h - l for l, h in zip(low, high)]


# --- hit boxes --------------------------------------------------------------------------------

class HitBox:
    """One body region's trigger on a bone, with the meshes it carries and its loose limb."""

    def __init__(self, body, entry, side, bone):
        self.region, self.bone, self.side = entry["region"], bone, side
        self.limb_mass = entry.get("limbMass")
        if "carries" in entry:
            carried = [b for name in entry["carries"] for s, b in sided(name) if s in (None, side)]
            self.carried = [(m, body.offset(m.bone, bone)) for b in carried for m in body.meshes[b]]
            covered = self.carried
        else:
            # Covered meshes hang from this bone, from bones below it or from bones above it.
            self.carried = []
            wanted = set(entry["covers"])
            covered = [(m, body.offset(m.bone, bone) if body.is_below(m.bone, bone) else
                        [-v for v in body.offset(bone, m.bone)])
                       for meshes in body.meshes.values() for m in meshes if m.name in wanted or m.covered_by_body]
        self.center, self.size = bounds([c for m, offset in covered for c in m.corners(offset)])

    @property
    def breaks(self):
        return self.region != "Body"

    def mesh_nodes(self):
        return [m.node(offset) for m, offset in self.carried]


def box(center, size, trigger=False):
    fields = {"isTrigger": True} if trigger else {}
    fields.update({"center": nums(center), "size": nums(size)})
    return {"type": "BoxCollider", "fields": fields}


# --- the animated body ------------------------------------------------------------------------

class Builder:
    """Writes one kind's object tree; paths are collected while writing, for the references."""

    def __init__(self, body, plan, kind, root_path):
        self.body, self.kind, self.grip = body, kind, plan["grip"]
        self.root_path = root_path
        self.state = kind.get("marauder", {}).get("state")
        self.bottles = kind.get("marauder", {}).get("bottles", False)
        self.boxes = {}
        for entry in plan["hitBoxes"]:
            for side, bone in sided(entry["bone"]):
                self.boxes[bone] = HitBox(body, entry, side, bone)
        self.carried_bones = {m.bone for hit in self.boxes.values() for m, _ in hit.carried}
        self.paths = {}

    def child_order(self, bone):
        # The head comes last and the throwing arm just before it, so that the parts most often
        # missing when a ragdoll takes over (a shot-off head, a bottle in flight) end the node list.
        throwing_hand = {"left": "LeftHand", "right": "RightHand"}.get(self.state)

        def rank(child):
            if self.body.is_below("Head", child):
                return 2
            return 1 if throwing_hand and self.body.is_below(throwing_hand, child) else 0
        return sorted(self.body.children[bone], key=rank)

    def bone_node(self, bone, path):
        path = f"{path}/{bone}"
        self.paths[bone] = path
        node = {"name": bone, "transform": {"position": nums(self.body.rest[bone])}}
        children = [] if bone in self.carried_bones else [m.node() for m in self.body.meshes[bone]]
        hit = self.boxes.get(bone)
        if hit and not hit.breaks:
            children.append(self.hit_box_node(hit, path))
        children += [self.bone_node(child, path) for child in self.child_order(bone)]
        if hit and hit.breaks:
            children.append(self.hit_box_node(hit, path))
        if children:
            node["children"] = children
        return node

    def hit_box_node(self, hit, bone_path):
        path = f"{bone_path}/HitBox"
        fields = {"bodyParts": hit.region, "zombieParent": self.root_path}
        node = {"name": "HitBox", "layer": "HitBox", "components": [box(hit.center, hit.size, trigger=True)]}
        children = hit.mesh_nodes()
        if hit.region == "Hand" and self.bottles:
            children.append(self.grip_node(hit, path))
        if hit.breaks:
            fields["brokenPart"] = f"{path}/Limb"
            if hit.region == "Head" and self.kind.get("marauder"):
                fields["helper"] = f"{self.root_path}/Ragdoll"
            children.append({"name": "Limb", "layer": "Limb", "active": False,
                             "components": [{"type": "Rigidbody", "fields": {"mass": hit.limb_mass}},
                                            box(hit.center, hit.size)],
                             "children": hit.mesh_nodes()})
        node["components"].append({"type": "CollisionController", "fields": fields})
        node["children"] = children
        return node

    def grip_node(self, hit, hit_path):
        # A fresh bottle is put back at the same place, so the grip is the bottle's parent.
        hand, offset = next((m, offset) for m, offset in hit.carried if m.name == "Hand")
        rotation = self.grip["rotation"]
        if hit.side == "Left":
            rotation = mirror_euler(rotation)
        self.paths[("Bottle", hit.side)] = f"{hit_path}/Grip/Bottle"
        return {"name": "Grip", "transform": {"position": nums(add(hand.at, offset)), "rotation": nums(rotation)},
                "children": [{"template": "Bottle", "name": "Bottle"}]}


# --- the ragdoll ------------------------------------------------------------------------------

class Ragdoll:
    """A copy of the animated tree, node for node, on the Ragdoll layer: hit boxes become plain
    holders of their meshes (or their bone's solid box), loose limbs are left out, and the bones
    named in the plan carry a Rigidbody, a box and a joint to the nearest body above them."""

    def __init__(self, builder, plan, model_path, ragdoll_path):
        self.builder, self.model_path, self.path = builder, model_path, ragdoll_path
        self.bodies = {}
        for entry in plan["ragdoll"]:
            for side, bone in sided(entry["bone"]):
                setting = dict(entry)
                if side == "Left":
                    for key in ("axis", "swingAxis"):
                        if key in setting:
                            setting[key] = mirror_axis(setting[key])
                self.bodies[bone] = setting

    def of(self, path):
        """The ragdoll's counterpart of an animated node's path."""
        return self.path + path[len(self.model_path):]

    def copy(self, node, bone=None):
        if "template" in node:
            return copy.deepcopy(node)
        out = {"name": node["name"], "layer": "Ragdoll"}
        if "transform" in node:
            out["transform"] = copy.deepcopy(node["transform"])
        components = [c for c in node.get("components", []) if c["type"] == "MeshRenderer"]
        is_bone = node["name"] in self.builder.body.parent
        if is_bone:
            bone = node["name"]
            components += self.body_components(node)
        elif node["name"] == "HitBox" and self.bodies.get(bone, {}).get("box") == "HitBox":
            trigger = next(c for c in node["components"] if c["type"] == "BoxCollider")["fields"]
            components.append(box(trigger["center"], trigger["size"]))
        if components:
            out["components"] = components
        children = [self.copy(c, bone) for c in node.get("children", []) if c.get("active", True)]
        if children:
            out["children"] = children
        return out

    def body_components(self, node):
        setting = self.bodies.get(node["name"])
        if not setting:
            return []
        components = [{"type": "Rigidbody", "fields": {"mass": setting["mass"]}}]
        if setting["box"] != "HitBox":
            mesh = next(c for c in node["children"] if c["name"] == setting["box"])
            components.append(box(mesh["transform"]["position"], mesh["transform"]["scale"]))
        if "joint" in setting:
            components.append(joint(setting, self.of(self.builder.paths[self.body_above(node["name"])])))
        return components

    def body_above(self, bone):
        parent = self.builder.body.parent
        above = parent[bone]
        while above not in self.bodies:
            above = parent[above]
        return above


def joint(setting, connected):
    fields = {"connectedBody": connected, "axis": nums(setting["axis"])}
    if setting["joint"] == "hinge":
        fields.update({"useLimits": True, "minAngle": setting["limits"][0], "maxAngle": setting["limits"][1]})
        return {"type": "HingeJoint", "fields": fields}
    fields.update({"swingAxis": nums(setting["swingAxis"]), "lowTwistLimit": setting["twist"][0],
                   "highTwistLimit": setting["twist"][1], "swing1Limit": setting["swing"][0], "swing2Limit": setting["swing"][1]})
    return {"type": "CharacterJoint", "fields": fields}


# --- whole templates --------------------------------------------------------------------------

def capsule(kind):
    return {"type": "CapsuleCollider",
            "fields": {"radius": kind.get("capsuleRadius", 0.3), "height": 1.8, "center": [0, 0.9, 0]}}


def fire_child():
    return {"name": "Fire", "active": False, "transform": {"position": [0, 1.1, 0]}}


def zombie(body, plan, kind, controller="Zombie", agent=None):
    """A standing street zombie, or with `controller` "SetupedZombie" the same body walking up to a
    citizen; given a navigation agent's settings too, the one that chases the truck on it."""
    root = "/" + kind["name"]
    builder = Builder(body, plan, kind, root)
    skeleton = builder.bone_node(body.root, root)
    # The kind's pace is where its playback starts: a pursuit speeds it up from there.
    components = [capsule(kind),
                  {"type": "Animator", "fields": {"controller": kind["controller"], "speed": kind["speed"]}},
                  {"type": controller,
                   "fields": {"_objectType": "Zombie", "fireTemplate": f"{root}/Fire", "anim": root,
                              "zombieType": kind["zombieType"], "speed": kind["speed"]}}]
    if agent:
        fields = dict(agent, speed=num(agent["speed"] * kind["speed"]))
        components.append({"type": "NavAgent", "fields": fields})
    return {"name": kind["name"], "tag": "Zombie", "layer": "Enemy", "components": components,
            "children": [skeleton, fire_child()]}


def pursuer_kind(kind, template):
    return dict(kind, name="Pursuer " + template.rsplit("/", 1)[1])


def marauder(body, plan, kind):
    root = "/" + kind["name"]
    builder = Builder(body, plan, kind, root)
    skeleton = builder.bone_node(body.root, f"{root}/Model")
    ragdoll = Ragdoll(builder, plan, f"{root}/Model", f"{root}/Ragdoll")

    bottle = {side: builder.paths.get(("Bottle", side)) for side in SIDES}
    controller = {"_objectType": "Marodeur", "fireTemplate": f"{root}/Fire", "anim": f"{root}/Model",
                  "zombieType": kind["zombieType"], "state": kind["marauder"]["state"],
                  "rightMolotov": bottle["Right"], "leftMolotov": bottle["Left"], "ragdolls": [ragdoll.path]}
    helper = {"controller": root,
              "rightMolotov": bottle["Right"] and ragdoll.of(bottle["Right"]),
              "leftMolotov": bottle["Left"] and ragdoll.of(bottle["Left"]),
              "head": ragdoll.of(builder.paths["Head"]),
              "root": builder.paths[body.root], "ragdollRoot": ragdoll.of(builder.paths[body.root])}
    model_components = [{"type": "Animator", "fields": {"controller": kind["controller"]}}]
    if builder.bottles:
        model_components.append({"type": "AnimationEvents", "fields": {"maroder": root, "_bottleTemplate": "Bottle"}})
    return {"name": kind["name"], "tag": "Zombie", "layer": "Enemy",
            "components": [capsule(kind), {"type": "MaroderController", "fields": controller}],
            "children": [{"name": "Model", "components": model_components, "children": [skeleton]},
                         {"name": "Ragdoll", "active": False,
                          "components": [{"type": "RagdollHelper", "fields": helper}],
                          "children": [ragdoll.copy(skeleton)]},
                         fire_child()]}


# --- writing ----------------------------------------------------------------------------------

def dumps(value, indent=0):
    """JSON as the other templates are written: two-space indents, number lists on one line."""
    pad, inner = "  " * indent, "  " * (indent + 1)
    if isinstance(value, dict):
        if not value:
            return "{}"
        items = [f"{inner}{json.dumps(k)}: {dumps(v, indent + 1)}" for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        if all(isinstance(v, (int, float, str)) and not isinstance(v, bool) for v in value) and len(value) <= 4:
            return "[" + ", ".join(dumps(v) for v in value) + "]"
        if not value:
            return "[]"
        return "[\n" + ",\n".join(inner + dumps(v, indent + 1) for v in value) + "\n" + pad + "]"
    if isinstance(value, float):
        return json.dumps(num(value))
    return json.dumps(value)


def generate(assets, description):
    with open(os.path.join(assets, "animation", description["rig"] + ".rig.json")) as f:
        rig = json.load(f)
    plan = description["body"]
    templates = {}
    bodies = {}
    for kind in description["kinds"]:
        extras = kind.get("extras", [])
        if isinstance(extras, str):
            extras = description["extras"][extras]
        body = bodies[kind["template"]] = Body(rig, plan, kind, extras)
        make = marauder if "marauder" in kind else zombie
        templates[kind["template"]] = make(body, plan, kind)
        if "eater" in kind:  # the same zombie walking up to a citizen (SetupedZombie), for zone groups
            templates[kind["eater"]] = zombie(body, plan, kind, "SetupedZombie")
    pursuers = description.get("pursuers", {})
    kinds = {kind["template"]: kind for kind in description["kinds"]}
    for standing in pursuers.get("of", []):
        template = standing.replace("zombies/", "zombies/pursuers/", 1)
        templates[template] = zombie(bodies[standing], plan, pursuer_kind(kinds[standing], template),
                                     "SetupedZombie", pursuers["agent"])
    return templates


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", default=os.path.join(HERE, "..", "..", "assets"),
                        help="the assets folder the rig is read from")
    parser.add_argument("--out", help="where the templates/ folder is written (default: the assets folder)")
    parser.add_argument("--description", default=os.path.join(HERE, "enemies.json"))
    args = parser.parse_args(argv)
    with open(args.description) as f:
        description = json.load(f)
    for name, template in generate(args.assets, description).items():
        path = os.path.join(args.out or args.assets, "templates", name + ".json")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(dumps(template) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
