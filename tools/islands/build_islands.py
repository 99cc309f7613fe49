#!/usr/bin/env python3
"""Writes the island catalogue: island prefabs (with the fracture branches of their breakable
obstacles cut into box shards), one ObstacleIslandInfo asset per island, the IslandsCollection and
the level's materials, one per theme role (see assets/README.md).

The cuts are seeded by the obstacle's name, branch and stage, so a run writes the same files every
time. Run from anywhere: python3 tools/islands/build_islands.py
"""
import json
import random
from pathlib import Path

ASSETS = Path(__file__).resolve().parents[2] / "assets"
OBSTACLE_LAYER, TRIGGER_LAYER, BEAM_LAYER, SHARD_LAYER = 10, 11, 12, 13

# Theme roles: the look of every visible part of an island, one shared material each, so a theme
# recolours a role everywhere at once. Starting colours are those of the dawn theme.
MATERIALS = {
    "IslandFloor": {"shader": "Standard", "colors": {"_Color": "#C9A98B"}},
    "Obstacle": {"shader": "Standard", "colors": {"_Color": "#F28C28"}},
    "Glass": {"shader": "Standard", "transparent": True, "colors": {"_Color": "#8ED1FCB8"},
              "floats": {"_Glossiness": 0.8}},
    "Bonus": {"shader": "Standard", "colors": {"_Color": "#C9D1DC"}, "floats": {"_Glossiness": 0.7}},
    "Hazard": {"shader": "Standard", "colors": {"_Color": "#3D405B"}},
    "Emitter": {"shader": "Standard", "colors": {"_Color": "#E63946"}},
    "Beam": {"shader": "Unlit", "transparent": True, "colors": {"_Color": "#FF2D2DD0"}},
    "Finish": {"shader": "Unlit", "colors": {"_Color": "#2EC4B6"}},
}
# The role of each breakable kind, shards included.
BREAKABLE_ROLES = {"Pane": "Glass", "Crate": "Obstacle"}

# kind: size, branches, stages per branch, shard counts (least broken stage first)
BREAKABLES = {
    "Pane": ((4.0, 3.0, 0.3), 2, 5, (6, 7, 9, 10, 12)),
    "Crate": ((2.0, 2.0, 2.0), 2, 3, (6, 8, 10)),
}


def cuts(rng, length, pieces):
    """Cut positions splitting [-length/2, length/2] into pieces of random but bounded widths."""
    widths = [rng.uniform(0.6, 1.4) for _ in range(pieces)]
    scale = length / sum(widths)
    edges, at = [-length / 2], -length / 2
    for w in widths:
        at += w * scale
        edges.append(at)
    edges[-1] = length / 2
    return edges


def shard_grid(count, size):
    """Pieces along the two longest axes of the box whose product is close to count."""
    axes = sorted(range(3), key=lambda a: -size[a])
    best = min(((a, b) for a in range(1, count + 1) for b in range(1, count + 1) if a * b >= count),
               key=lambda ab: (ab[0] * ab[1] - count, abs(ab[0] - ab[1])))
    pieces = [1, 1, 1]
    pieces[axes[0]], pieces[axes[1]] = best
    return pieces


def r(value):
    return round(value, 4)


def renderer(role, mesh="Cube"):
    return {"type": "MeshRenderer", "fields": {"mesh": mesh, "material": {"asset": f"materials/level/{role}"}}}


def look(role, scale, mesh="Cube"):
    """A child drawing a primitive at the size of its parent's collider (primitives are unit sized)."""
    return {"name": "Look", "scale": [r(v) for v in scale], "components": [renderer(role, mesh)]}


def stage_object(name, kind, branch, stage, role):
    size, _, _, counts = BREAKABLES[kind]
    rng = random.Random(f"{name}/{branch}/{stage}")
    pieces = shard_grid(counts[stage], size)
    edges = [cuts(rng, size[a], pieces[a]) for a in range(3)]
    shards = []
    for i in range(pieces[0]):
        for j in range(pieces[1]):
            for k in range(pieces[2]):
                lo = [edges[0][i], edges[1][j], edges[2][k]]
                hi = [edges[0][i + 1], edges[1][j + 1], edges[2][k + 1]]
                # A unit box scaled to the piece, so its collider and its look share one size.
                shards.append({
                    "name": f"Shard{len(shards)}", "layer": SHARD_LAYER,
                    "position": [r((a + b) / 2) for a, b in zip(lo, hi)],
                    "scale": [r(b - a) for a, b in zip(lo, hi)],
                    "components": [
                        {"type": "BoxCollider", "enabled": False},
                        {"type": "Rigidbody", "fields": {"mass": 0.2, "isKinematic": True}},
                        renderer(role),
                    ],
                })
    return {"name": f"{name}_B{branch}_S{stage}", "active": False, "layer": SHARD_LAYER, "children": shards}


def breakable(name, kind, position, speed=1.0, components=(), parent_path="Obstacles", role=None):
    """The obstacle with its look and its prepared crack stages as children (they move with it)."""
    size, branches, stages, _ = BREAKABLES[kind]
    role = role or BREAKABLE_ROLES[kind]
    path = f"{parent_path}/{name}"
    return [{
        "name": name, "tag": "Obstacle", "layer": OBSTACLE_LAYER, "position": position,
        "components": [
            {"type": "BoxCollider", "fields": {"size": list(size)}},
            {"type": "BreakableObstacleBehaviour", "fields": {
                "SpeedRequiredToBreak": speed,
                "FractureDetailsList": [
                    {"FracturedModels": [f"{path}/{name}_B{b}_S{s}" for s in range(stages)]}
                    for b in range(branches)],
                "_thisRenderer": f"{path}/Look:MeshRenderer",
            }},
        ] + list(components),
        "children": [look(role, size)] +
                    [stage_object(name, kind, b, s, role) for b in range(branches) for s in range(stages)],
    }]


def steel_block(name, position):
    """A bonus block beside the path; its x is drawn from the level's seed."""
    side = 1 if position[0] >= 0 else -1
    low, high = sorted((side * 2.5, side * 4.0))
    return [{
        "name": name, "tag": "Obstacle", "layer": OBSTACLE_LAYER, "position": position,
        "components": [
            {"type": "BoxCollider", "fields": {"size": [1.5, 1.5, 1.5]}},
            {"type": "ObstacleBehaviour", "fields": {"_useDefaultBreakAction": True,
                                                     "_hitPointsText": f"Obstacles/{name}/HitPoints"}},
            {"type": "PositionRandomizerBehaviour", "fields": {"_target": f"Obstacles/{name}",
                                                               "_minClamp": [low, 0, 0], "_maxClamp": [high, 0, 0]}},
        ],
        "children": [look("Bonus", (1.5, 1.5, 1.5)),
                     {"name": "HitPoints", "position": [0, 1.2, 0], "components": [{"type": "WorldText", "fields": {"fontSize": 8}}]}],
    }]


def curve(*keys):
    return {"Keyframes": [{"Time": t, "Value": v, "InTangent": 0, "OutTangent": 0, "TangentMode": 0} for t, v in keys],
            "PreWrapMode": 8, "PostWrapMode": 8}


def trigger(name, target, obstacle, method, lead):
    """A one-shot trigger placed lead seconds (randomised by ±20 %) ahead of the obstacle."""
    return {
        "name": name, "layer": TRIGGER_LAYER, "position": [0, 0, -40],
        "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 4, 0], "size": [10, 8, 0.5]}},
            {"type": "TriggerVolumeBehaviour", "fields": {"TriggerVolumeEnter": [{"target": target, "method": method}]}},
            {"type": "ObstacleTriggerBehaviour", "fields": {
                "_obstacleObject": obstacle, "_triggerObject": f"Obstacles/{name}", "_baseTriggerTime": lead,
                "_baseTriggerTimeManupulator": curve((0, 0.8), (1, 1.2))}},
        ],
    }


def snapshot_states(paths, kinds=("GOLocalSpacePositionState", "GOLocalSpaceRotationState")):
    return [{"type": kind, "fields": {"_gameObject": path}} for path in paths for kind in kinds]


def sway(name, x, z, movement=(5, 0, 0), period=1.6):
    """A crate swaying across the path."""
    return breakable(name, "Crate", [x, 1.0, z], components=[
        {"type": "MovingObjectBehaviour", "fields": {"_target": f"Obstacles/{name}", "_period": period,
                                                     "_movement": list(movement)}}])


def stepper(name, x, z):
    """A crate stepping across the path and back, with waits."""
    steps = [{"MovementDuration": 0.5, "MovementVector": [2.5, 0, 0], "WaitBeforeStep": 0.3},
             {"MovementDuration": 0.4, "MovementVector": [0, 0, -2], "WaitBeforeStep": 0.2},
             {"MovementDuration": 0.5, "MovementVector": [-2.5, 0, 0], "WaitBeforeStep": 0.3},
             {"MovementDuration": 0.4, "MovementVector": [0, 0, 2], "WaitBeforeStep": 0.2}]
    return breakable(name, "Crate", [x, 1.0, z], components=[
        {"type": "IrregularMovingObjectBehaviour", "fields": {"_steps": steps}}])


def laser(name, z):
    """A beam at ball height from the left wall to the right one; shooting the emitter turns it off."""
    wall = f"{name}Wall"
    emitter = breakable(f"{name}Emitter", "Crate", [-4.0, 1.0, z + 1.5], speed=0.5, role="Emitter")
    emitter[0]["components"][1]["fields"]["_obstacleDestroyed"] = [
        {"target": f"Obstacles/{wall}:LaserEmitterBehaviour", "method": "TurnOff"}]
    # The stop goes live first, so the beam's first ray at the emitter's enable meets it.
    return emitter + [{
        "name": f"{name}Stop", "tag": "Obstacle", "layer": OBSTACLE_LAYER, "position": [5.25, 1.5, z],
        "components": [{"type": "BoxCollider", "fields": {"size": [0.5, 3, 1]}}],
        "children": [look("Hazard", (0.5, 3, 1))],
    }, {
        "name": wall, "tag": "Obstacle", "layer": OBSTACLE_LAYER, "position": [-5.25, 1.5, z],
        "components": [
            {"type": "BoxCollider", "fields": {"size": [0.5, 3, 1]}},
            {"type": "LaserEmitterBehaviour", "fields": {
                "_laserStartPoint": f"Obstacles/{wall}/Start", "_laserEndPoint": f"Obstacles/{wall}/End",
                "_damageVolume": f"Obstacles/{wall}/Beam", "_startPointParticle": f"Obstacles/{wall}/StartGlow",
                "_endPointParticle": f"Obstacles/{wall}/EndGlow", "_layerMask": 1 << OBSTACLE_LAYER}},
        ],
        "children": [
            look("Hazard", (0.5, 3, 1)),
            {"name": "Start", "position": [0.3, -1.0, 0], "rotation": [0, 90, 0]},
            {"name": "End"},
            {"name": "StartGlow", "position": [0.3, -1.0, 0], "scale": [0.35, 0.35, 0.35],
             "components": [renderer("Beam", "Sphere")]},
            {"name": "EndGlow", "scale": [0.35, 0.35, 0.35], "components": [renderer("Beam", "Sphere")]},
            {"name": "Beam", "tag": "Obstacle", "layer": BEAM_LAYER, "scale": [1, 0.2, 0.2],
             "components": [{"type": "BoxCollider", "fields": {"isTrigger": True}}, renderer("Beam")]},
        ],
    }]


def thrown(name, z):
    """A crate hurled at the ball when the ball reaches a trigger ahead of it."""
    rig = f"{name}Rig"
    block = breakable(name, "Crate", [0, 1.0, z])
    return block + [
        {"name": rig, "components": [{"type": "ThrownBlockBehaviour", "fields": {
            "_blockTransform": f"Obstacles/{name}", "_triggerTransform": f"Obstacles/{name}Trigger",
            "_blockMovement": curve((0, 0), (0.2, 1), (0.4, 0)), "_curveMaxY": 2.5, "_endXRotation": 180,
            "_rotationEase": 4}}]},
        trigger(f"{name}Trigger", f"Obstacles/{rig}:ThrownBlockBehaviour", f"Obstacles/{name}", "OnTriggered", 1.5),
    ]


def roller(name, z):
    """A cylinder driven slowly toward the ball, released to roll on when the ball nears."""
    return [{
        "name": name, "tag": "Obstacle", "layer": OBSTACLE_LAYER, "position": [0, 0.6, z], "rotation": [0, 0, 90],
        "components": [
            {"type": "CapsuleCollider", "fields": {"radius": 0.6, "height": 6}},
            {"type": "Rigidbody", "fields": {"mass": 20, "isKinematic": True}},
            {"type": "CylinderBehaviour"},
            {"type": "SimpleMovingObjectBehaviour", "fields": {"_target": f"Obstacles/{name}", "_period": 4,
                                                               "_movement": [0, 0, -4]}},
        ],
        # The capsule lies along the object's y axis, as the cylinder mesh does.
        "children": [look("Hazard", (1.2, 3, 1.2), mesh="Cylinder")],
    }, trigger(f"{name}Trigger", f"Obstacles/{name}:CylinderBehaviour", f"Obstacles/{name}", "ActivateCylinder", 1.0)]


def metal_wall(name, x, z):
    """A heavy plate without gravity that slides when shot."""
    return [{
        "name": name, "tag": "Obstacle", "layer": OBSTACLE_LAYER, "position": [x, 1.5, z],
        "components": [
            {"type": "BoxCollider", "fields": {"size": [3, 3, 0.4]}},
            {"type": "Rigidbody", "fields": {"mass": 5, "drag": 1, "constraints": 112}},
            {"type": "MetallicWallBehaviour", "fields": {"_rigidbody": f"Obstacles/{name}:Rigidbody"}},
        ],
        "children": [look("Hazard", (3, 3, 0.4))],
    }]


def island(name, difficulty, depth, obstacles, sum_of_hit_points=10):
    """obstacles: (kind, name, position or z, effect, redundant); hazards without hit points have no entry."""
    children, entries, moved = [], [], []
    for kind, obstacle, position, effect, redundant in obstacles:
        path = f"Obstacles/{obstacle}"
        if kind == "Steel":
            objects = steel_block(obstacle, position)
        elif kind == "Sway":
            objects, moved = sway(obstacle, position[0], position[2]), moved + [path]
        elif kind == "Step":
            objects, moved = stepper(obstacle, position[0], position[2]), moved + [path]
        elif kind == "Laser":
            objects = laser(obstacle, position[2])
            path = f"Obstacles/{obstacle}Emitter"
        elif kind == "Thrown":
            objects, moved = thrown(obstacle, position[2]), moved + [path]
        elif kind == "Roller":
            objects, moved = roller(obstacle, position[2]), moved + [path]
        elif kind == "Metal":
            objects, moved = metal_wall(obstacle, position[0], position[2]), moved + [path]
        else:
            objects = breakable(obstacle, kind, position)
        children += objects
        if effect is not None:
            entries.append({"Obstacle": path, "Effect": effect, "DestroyWithOneHit": kind == "Laser",
                            "Redundant": redundant})
    # A laser's emitter goes first: it is the island's one-hit obstacle.
    entries.sort(key=lambda e: not e["DestroyWithOneHit"])
    # The island's ground: the 10 x 10 plane stretched over its depth, just above the corridor floor.
    ground = {"name": "Ground", "position": [0, 0.02, 0], "scale": [1, 1, r(depth / 10)],
              "components": [renderer("IslandFloor", "Plane")]}
    root_children = [ground, {"name": "Obstacles", "children": children}]
    if moved:
        root_children.append({"name": "Snapshots", "components": snapshot_states(moved)})
    return {"objects": [{
        "name": name, "tag": "Island", "layer": TRIGGER_LAYER,
        "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 4, 0], "size": [10, 8, depth]}},
            {"type": "ObstacleIslandBehaviour", "fields": {
                "_obstacles": entries, "_sumOfHitPoints": sum_of_hit_points, "_difficulty": difficulty,
                "_volume": ":BoxCollider"}},
        ],
        "children": root_children,
    }]}


def pane(n, x, z, effect=1.0):
    return ("Pane", f"Pane{n}", [x, 1.5, z], effect, False)


def crate(n, x, z, effect=1.0):
    return ("Crate", f"Crate{n}", [x, 1.0, z], effect, False)


def steel(n, x, z, effect=0.5):
    return ("Steel", f"Steel{n}", [x, 0.75, z], effect, True)


def swaying(n, x, z, effect=1.0):
    return ("Sway", f"Sway{n}", [x, 1.0, z], effect, False)


def stepping(n, x, z, effect=1.0):
    return ("Step", f"Step{n}", [x, 1.0, z], effect, False)


def laser_at(n, z):
    return ("Laser", f"Laser{n}", [0, 0, z], 0.5, False)


def thrown_at(n, z, effect=1.0):
    return ("Thrown", f"Thrown{n}", [0, 1.0, z], effect, False)


def roller_at(n, z):
    return ("Roller", f"Roller{n}", [0, 0.6, z], None, False)


def metal(n, x, z):
    return ("Metal", f"Metal{n}", [x, 1.5, z], None, False)


# Four islands per difficulty; each on-path obstacle crosses x = 0. 1: panes and crates, one on the
# path; 2: adds bonus steel blocks and swaying blocks; 3: lasers and stepping blocks; 4: thrown blocks
# and rolling cylinders; 5: combinations, with metal walls.
CATALOGUE = {
    1: [(8, [pane(1, 0, 0)]),
        (8, [crate(1, 0, 0)]),
        (10, [pane(1, 0, -2), crate(1, 3.5, 2, 0.5)]),
        (10, [crate(1, 0, -2), crate(2, -3.5, 2, 0.5)])],
    2: [(10, [pane(1, 0, 0), steel(1, 3.5, 0)]),
        (12, [swaying(1, 0, -3), steel(1, -3.5, 3)]),
        (12, [pane(1, -1, -3), swaying(1, 0, 3, 0.5)]),
        (12, [crate(1, 0, 0), steel(1, 3.5, -3), steel(2, -3.5, 3)])],
    3: [(14, [laser_at(1, -4), crate(1, 0, 4)]),
        (14, [pane(1, -1, -4), stepping(1, -1.25, 1), steel(1, 3.5, 4)]),
        (14, [laser_at(1, -5), stepping(1, -1.25, 2), steel(1, -3.5, 5)]),
        (16, [pane(1, 0, -5, 1.5), swaying(1, 0, 1), crate(2, 0, 5)])],
    4: [(16, [thrown_at(1, 6), pane(1, 0, -4)]),
        (16, [roller_at(1, 6), crate(1, -1.5, -6), crate(2, 1.5, -6)]),
        (18, [laser_at(1, -7), thrown_at(1, 7), steel(1, 3.5, 0)]),
        (18, [roller_at(1, 7), stepping(1, -1.25, -5), swaying(1, 0, 1), steel(1, -3.5, 2)])],
    5: [(20, [laser_at(1, -8), swaying(1, 0, -3), thrown_at(1, 8), steel(1, 3.5, 2)]),
        (20, [metal(1, -1.5, -8), pane(1, 1, -3, 1.5), stepping(1, -1.25, 2), roller_at(1, 8)]),
        (20, [crate(1, 0, -8), metal(1, 1.5, -2), laser_at(1, 3), thrown_at(1, 9), steel(1, -3.5, -5)]),
        (20, [swaying(1, 0, -8), metal(1, 0, -2), stepping(1, -1.25, 3), roller_at(1, 8), steel(1, 3.5, 6)])],
}


def write(relative, document):
    path = ASSETS / relative
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(document, indent=1) + "\n")


def main():
    maps = []
    for difficulty, islands in CATALOGUE.items():
        infos = []
        for k, (depth, obstacles) in enumerate(islands, start=1):
            name = f"Island{difficulty}_{k}"
            write(f"islands/{name}.prefab", island(name, difficulty, depth, obstacles, 10 + 5 * difficulty))
            write(f"islands/info/{name}.asset", {"type": "ObstacleIslandInfo", "fields": {
                "_islandResourcePath": f"islands/{name}.prefab", "DifficultyLevel": difficulty}})
            infos.append({"asset": f"islands/info/{name}"})
        maps.append({"Difficulty": difficulty, "Islands": infos})
    write("islands/IslandsCollection.asset", {"type": "IslandsCollection", "fields": {"_difficultyMaps": maps}})
    for role, material in MATERIALS.items():
        write(f"materials/level/{role}.mat", material)


if __name__ == "__main__":
    main()
