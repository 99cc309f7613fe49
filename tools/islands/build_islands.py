#!/usr/bin/env python3
"""Writes the island catalogue: island prefabs (with the fracture branches of their breakable
obstacles cut into box shards), one ObstacleIslandInfo asset per island and the IslandsCollection.

The cuts are seeded by the obstacle's name, branch and stage, so a run writes the same files every
time. Run from anywhere: python3 tools/islands/build_islands.py
"""
import json
import random
from pathlib import Path

ASSETS = Path(__file__).resolve().parents[2] / "assets"
OBSTACLE_LAYER, TRIGGER_LAYER, SHARD_LAYER = 10, 11, 13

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


def stage_object(name, kind, position, branch, stage):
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
                shards.append({
                    "name": f"Shard{len(shards)}", "layer": SHARD_LAYER,
                    "position": [r((a + b) / 2) for a, b in zip(lo, hi)],
                    "components": [
                        {"type": "BoxCollider", "enabled": False,
                         "fields": {"size": [r(b - a) for a, b in zip(lo, hi)]}},
                        {"type": "Rigidbody", "fields": {"mass": 0.2, "isKinematic": True}},
                    ],
                })
    return {"name": f"{name}_B{branch}_S{stage}", "active": False, "layer": SHARD_LAYER, "position": position,
            "children": shards}


def breakable(name, kind, position, speed=1.0):
    """The obstacle and, beside it under the same parent, its prepared crack stages."""
    size, branches, stages, _ = BREAKABLES[kind]
    obstacle = {
        "name": name, "tag": "Obstacle", "layer": OBSTACLE_LAYER, "position": position,
        "components": [
            {"type": "BoxCollider", "fields": {"size": list(size)}},
            {"type": "BreakableObstacleBehaviour", "fields": {
                "SpeedRequiredToBreak": speed,
                "FractureDetailsList": [
                    {"FracturedModels": [f"Obstacles/{name}_B{b}_S{s}" for s in range(stages)]}
                    for b in range(branches)],
            }},
        ],
    }
    return [obstacle] + [stage_object(name, kind, position, b, s) for b in range(branches) for s in range(stages)]


def steel_block(name, position):
    return [{
        "name": name, "tag": "Obstacle", "layer": OBSTACLE_LAYER, "position": position,
        "components": [
            {"type": "BoxCollider", "fields": {"size": [1.5, 1.5, 1.5]}},
            {"type": "ObstacleBehaviour", "fields": {"_useDefaultBreakAction": True,
                                                     "_hitPointsText": f"Obstacles/{name}/HitPoints"}},
        ],
        "children": [{"name": "HitPoints", "position": [0, 1.2, 0], "components": [{"type": "WorldText"}]}],
    }]


def island(name, difficulty, depth, obstacles, sum_of_hit_points=10):
    """obstacles: (kind, name, position, effect, redundant)."""
    children, entries = [], []
    for kind, obstacle, position, effect, redundant in obstacles:
        objects = steel_block(obstacle, position) if kind == "Steel" else breakable(obstacle, kind, position)
        children += objects
        entries.append({"Obstacle": f"Obstacles/{obstacle}", "Effect": effect, "DestroyWithOneHit": False,
                        "Redundant": redundant})
    return {"objects": [{
        "name": name, "tag": "Island", "layer": TRIGGER_LAYER,
        "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 4, 0], "size": [10, 8, depth]}},
            {"type": "ObstacleIslandBehaviour", "fields": {
                "_obstacles": entries, "_sumOfHitPoints": sum_of_hit_points, "_difficulty": difficulty,
                "_volume": ":BoxCollider"}},
        ],
        "children": [{"name": "Obstacles", "children": children}],
    }]}


def pane(n, x, z, effect=1.0):
    return ("Pane", f"Pane{n}", [x, 1.5, z], effect, False)


def crate(n, x, z, effect=1.0):
    return ("Crate", f"Crate{n}", [x, 1.0, z], effect, False)


def steel(n, x, z, effect=0.5):
    return ("Steel", f"Steel{n}", [x, 0.75, z], effect, True)


# Four islands per difficulty; each on-path obstacle crosses x = 0.
CATALOGUE = {
    1: [(8, [pane(1, 0, 0)]),
        (8, [crate(1, 0, 0)]),
        (10, [pane(1, 0, -2), crate(1, 3.5, 2, 0.5)]),
        (10, [crate(1, 0, -2), crate(2, -3.5, 2, 0.5)])],
    2: [(10, [pane(1, 0, 0), steel(1, 3.5, 0)]),
        (12, [crate(1, 0, -3), steel(1, -3.5, 3)]),
        (12, [pane(1, -1, -3), pane(2, 1, 3)]),
        (12, [crate(1, 0, 0), steel(1, 3.5, -3), steel(2, -3.5, 3)])],
    3: [(14, [pane(1, 0, -4), crate(1, 0, 4)]),
        (14, [pane(1, -1, -4), pane(2, 1, 0), steel(1, 3.5, 4)]),
        (14, [crate(1, -1.5, -4), crate(2, 1.5, 4), steel(1, -3.5, 0)]),
        (16, [pane(1, 0, -5, 1.5), crate(1, 0, 1), crate(2, 0, 5)])],
    4: [(16, [pane(1, 0, -6), pane(2, 0, 0), pane(3, 0, 6)]),
        (16, [crate(1, -1.5, -6), crate(2, 1.5, -6), pane(1, 0, 4, 2.0)]),
        (18, [pane(1, -1, -7), crate(1, 1, -1), pane(2, 0, 5), steel(1, 3.5, 0)]),
        (18, [crate(1, 0, -7), crate(2, 0, -1), crate(3, 0, 5), steel(1, -3.5, 2)])],
    5: [(20, [pane(1, 0, -8), crate(1, -1.5, -3), crate(2, 1.5, -3), pane(2, 0, 3), steel(1, 3.5, 7)]),
        (20, [pane(1, -1, -8, 1.5), pane(2, 1, -3, 1.5), pane(3, -1, 2, 1.5), pane(4, 1, 7, 1.5)]),
        (20, [crate(1, 0, -8), pane(1, 0, -2, 2.0), crate(2, 0, 4), steel(1, 3.5, -5), steel(2, -3.5, 5)]),
        (20, [crate(1, -1.5, -8), pane(1, 1, -3), crate(2, 1.5, 2), pane(2, -1, 7), steel(1, 0, 9.0)])],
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


if __name__ == "__main__":
    main()
