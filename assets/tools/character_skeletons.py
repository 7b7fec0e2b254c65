#!/usr/bin/env python3
"""Writes the characters' placeholder skeletons and atlases under assets/resources/generic/.

The shared puppet "spine/Heroes.json" carries one skin per character and every animation the
characters play; each character folder gets a small contact-page portrait skeleton, drawn
around its origin so that it sits inside the page's round window. Every body part is a flat
coloured polygon (a mesh over one white atlas region, tinted by the attachment's colour), so a
character's look is its shapes and colours: the cat's ears and tail, the cow's horns and
spots, the fairy's wings, the frog's eyes, the monkey's ears and tail, the pirate's hat.
The output is deterministic, so re-running the script leaves the committed files unchanged.

    python3 assets/tools/character_skeletons.py
"""

import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "generic")
CHARACTERS = ["Cat", "Cow", "Fairy", "Frog", "Monkey", "Pirate"]
CONTACT_STEMS = {name: "Contact_" + name for name in CHARACTERS}
CONTACT_STEMS["Fairy"] = "Contact_fairy"

# The one region every mesh samples: the atlas painter fills it flat white (its "fill" line),
# and each attachment's colour tints it.
PAINT_REGION = "paint"

# ---------------------------------------------------------------- shapes (world coordinates)


def ellipse(cx, cy, rx, ry, turn=0.0, count=24):
    c, s = math.cos(math.radians(turn)), math.sin(math.radians(turn))
    points = []
    for i in range(count):
        a = 2 * math.pi * i / count
        x, y = rx * math.cos(a), ry * math.sin(a)
        points.append((cx + x * c - y * s, cy + x * s + y * c))
    return points


def circle(cx, cy, r, count=20):
    return ellipse(cx, cy, r, r, 0, count)


def strip(path, widths):
    """A band along a polyline, `widths` giving its width at each point (0 makes a tip)."""
    left, right = [], []
    for i, (x, y) in enumerate(path):
        ax, ay = path[max(i - 1, 0)]
        bx, by = path[min(i + 1, len(path) - 1)]
        dx, dy = bx - ax, by - ay
        length = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / length * widths[i] / 2, dx / length * widths[i] / 2
        left.append((x + nx, y + ny))
        right.append((x - nx, y - ny))
    return left + right[::-1]


def mirrored(points):
    return [(-x, y) for x, y in reversed(points)]


def moved(points, dx, dy):
    return [(x + dx, y + dy) for x, y in points]


def signed_area(points):
    return sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1])) / 2


def triangulate(points):
    """Ear clipping of one simple polygon; returns index triples."""
    order = list(range(len(points)))
    if signed_area(points) < 0:
        order.reverse()

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

    def inside(p, a, b, c):
        return cross(a, b, p) >= 0 and cross(b, c, p) >= 0 and cross(c, a, p) >= 0

    triangles = []
    guard = 0
    while len(order) > 3 and guard < 10000:
        guard += 1
        for i in range(len(order)):
            ia, ib, ic = order[i - 1], order[i], order[(i + 1) % len(order)]
            a, b, c = points[ia], points[ib], points[ic]
            if cross(a, b, c) <= 1e-9:
                continue
            if any(inside(points[j], a, b, c) for j in order if j not in (ia, ib, ic)):
                continue
            triangles.append((ia, ib, ic))
            del order[i]
            break
        else:
            break  # degenerate rest: drop it rather than loop
    if len(order) == 3:
        triangles.append(tuple(order))
    return triangles


# ---------------------------------------------------------------- bones and meshes


class Rig:
    """Bones with their setup-pose world transforms, to put world shapes into bone space."""

    def __init__(self, bones):
        self.bones = bones
        self.world = {}
        for name, parent, _, x, y, rotation in bones:
            c, s = math.cos(math.radians(rotation)), math.sin(math.radians(rotation))
            if parent is None:
                self.world[name] = (c, -s, s, c, x, y)
            else:
                a, b, cc, d, wx, wy = self.world[parent]
                self.world[name] = (a * c + b * s, -a * s + b * c, cc * c + d * s, -cc * s + d * c,
                                    a * x + b * y + wx, cc * x + d * y + wy)

    def to_bone(self, bone, point):
        a, b, c, d, wx, wy = self.world[bone]
        px, py = point[0] - wx, point[1] - wy
        det = a * d - b * c
        return ((d * px - b * py) / det, (-c * px + a * py) / det)


def mesh(rig, bone, colour, shapes):
    """One attachment of one colour: the given polygons, in the bone's space."""
    vertices, triangles = [], []
    for shape in shapes:
        base = len(vertices) // 2
        for point in shape:
            vertices += [round(v, 1) for v in rig.to_bone(bone, point)]
        for tri in triangulate(shape):
            triangles += [base + i for i in tri]
    count = len(vertices) // 2
    return {"type": "mesh", "name": PAINT_REGION, "color": colour + "ff" if len(colour) == 6
            else colour, "uvs": [0.5] * (2 * count), "triangles": triangles,
            "vertices": vertices, "hull": count}


# ---------------------------------------------------------------- the six looks

# Colours: fur (body and head), light (belly, muzzle), dark (spots, stripes, pupils' ring), and
# the colour of each character's own feature.
PALETTES = {
    "Cat": {"fur": "f39c34", "light": "fde3b8", "dark": "b8651a", "feature": "f7a6b8"},
    "Cow": {"fur": "fbfbf5", "light": "f6b8c4", "dark": "2b2b2b", "feature": "e9d9a6"},
    "Fairy": {"fur": "ffd4b8", "light": "ff8fcf", "dark": "b05cc9", "feature": "9ee8ffcc"},
    "Frog": {"fur": "59c24c", "light": "d6f08a", "dark": "2f7d27", "feature": "59c24c"},
    "Monkey": {"fur": "8a5632", "light": "e8c49a", "dark": "5c361b", "feature": "8a5632"},
    "Pirate": {"fur": "f0c49a", "light": "2f4f8f", "dark": "6b3b1f", "feature": "1c1c1c"},
}
EYE_WHITE, PUPIL, MOUTH = "ffffff", "1f1f1f", "7a1f2b"


def head_parts(who, cx, cy, k):
    """The head and everything on it, centred at (cx, cy), k = head size / portrait head size.
    Keys name the slots; eyes sit at (cx -+ 28k, cy + 6k) and the mouth at (cx, cy - 31k)."""
    p = PALETTES[who]
    parts = {}

    def at(x, y):
        return (cx + x * k, cy + y * k)

    def ell(x, y, rx, ry, turn=0.0):
        return ellipse(cx + x * k, cy + y * k, rx * k, ry * k, turn)

    def pts(points):
        return [at(x, y) for x, y in points]

    head = ell(0, 0, 88, 78)
    eye_r, pupil_r = 15, 8
    if who == "Cat":
        ear = [(-80, 30), (-72, 112), (-22, 66)]
        inner = [(-70, 44), (-65, 94), (-36, 66)]
        parts["ears"] = (p["fur"], [pts(ear), pts(mirrored(ear))])
        parts["ears_inner"] = (p["feature"], [pts(inner), pts(mirrored(inner))])
        parts["face"] = (p["light"], [ell(0, -24, 46, 32)])
        stripe = [(-10, 78), (0, 50), (10, 78)]
        parts["head_marks"] = (p["dark"], [pts(stripe), pts(moved(stripe, -26, -6)),
                                           pts(moved(stripe, 26, -6))])
        parts["nose"] = (p["feature"], [pts([(-9, -10), (9, -10), (0, -20)])])
        whisker = [(-40, -20), (-86, -12), (-86, -16), (-40, -24)]
        parts["whiskers"] = (p["dark"], [pts(whisker), pts(mirrored(whisker)),
                                         pts(moved(whisker, 0, -12)),
                                         pts(mirrored(moved(whisker, 0, -12)))])
    elif who == "Cow":
        horn = strip([(-48, 58), (-80, 84), (-92, 116), (-82, 136)], [24, 20, 14, 0])
        parts["horns"] = (p["feature"], [pts(horn), pts(mirrored(horn))])
        parts["ears"] = (p["fur"], [ell(-96, 40, 30, 14, -20), ell(96, 40, 30, 14, 20)])
        parts["head_marks"] = (p["dark"], [ell(-44, 40, 30, 24, 20), ell(58, 56, 18, 14)])
        parts["face"] = (p["light"], [ell(0, -36, 56, 34)])
        parts["nose"] = ("b06a7a", [ell(-20, -36, 8, 10), ell(20, -36, 8, 10)])
    elif who == "Fairy":
        hair = strip([(-92, -20), (-90, 40), (-60, 86), (0, 98), (60, 86), (90, 40), (92, -20)],
                     [16, 30, 34, 36, 34, 30, 16])
        parts["hair"] = ("f6d04d", [pts(hair)])
        parts["face"] = ("ffb3c8", [ell(-50, -16, 14, 9), ell(50, -16, 14, 9)])
        star = []
        for i in range(10):
            a = math.pi / 2 + math.pi * i / 5
            r = 26 if i % 2 == 0 else 11
            star.append((r * math.cos(a), 112 + r * math.sin(a)))
        parts["hat"] = ("ffe14d", [pts(star)])
    elif who == "Frog":
        head = ell(0, -6, 96, 66)
        parts["ears"] = (p["fur"], [ell(-44, 44, 34, 32), ell(44, 44, 34, 32)])
        parts["face"] = (p["light"], [ell(0, -34, 60, 24)])
        eye_r, pupil_r = 24, 12
    elif who == "Monkey":
        parts["ears"] = (p["fur"], [ell(-92, 10, 30, 30), ell(92, 10, 30, 30)])
        parts["ears_inner"] = (p["light"], [ell(-92, 10, 17, 17), ell(92, 10, 17, 17)])
        parts["face"] = (p["light"], [ell(-28, 12, 34, 36), ell(28, 12, 34, 36),
                                      ell(0, -30, 54, 36)])
        parts["head_marks"] = (p["dark"], [pts([(-14, 70), (0, 92), (4, 68)])])
        parts["nose"] = (p["dark"], [ell(-7, -18, 4, 5), ell(7, -18, 4, 5)])
    elif who == "Pirate":
        parts["ears"] = (p["fur"], [ell(-86, 0, 14, 20), ell(86, 0, 14, 20)])
        parts["face"] = ("7a4a2a", [pts([(-60, -30), (-30, -56), (0, -64), (30, -56), (60, -30),
                                         (40, -44), (0, -50), (-40, -44)])])
        hat = [(-110, 50), (-60, 62), (0, 58), (60, 62), (110, 50), (96, 80), (60, 92),
               (40, 138), (0, 150), (-40, 138), (-60, 92), (-96, 80)]
        parts["hat"] = (p["feature"], [pts(hat)])
        parts["hat_mark"] = ("f2f2f2", [ell(0, 110, 13, 12), ell(-6, 96, 4, 4), ell(6, 96, 4, 4)])
        parts["patch"] = (p["feature"], [ell(28, 6, 19, 17),
                                         pts([(-88, 44), (-84, 52), (46, 22), (42, 14)])])
    parts["head"] = (p["fur"], [head])
    eye_x, eye_y = (44, 44) if who == "Frog" else (28, 6)  # the frog's sit on top of its head
    for side, x in (("L", -eye_x), ("R", eye_x)):
        parts["eye_white_" + side] = (EYE_WHITE, [ell(x, eye_y, eye_r, eye_r)])
        parts["pupil_" + side] = (PUPIL, [ell(x, eye_y - 2, pupil_r, pupil_r)])
    if who == "Pirate":
        del parts["eye_white_R"], parts["pupil_R"]  # under the patch
    mouth_w = 46 if who == "Frog" else 16
    parts["mouth"] = (MOUTH, [ell(0, -31, mouth_w, 7)])
    return parts


def tail_path(who):
    """The tail's centre line from the hip, in head units, and its widths."""
    if who == "Cat":
        path = [(0, 0), (40, -6), (74, 10), (90, 44), (86, 80), (70, 100)]
        return path, [22, 21, 20, 19, 17, 0]
    if who == "Monkey":
        path = [(0, 0), (44, -10), (84, 8), (100, 50), (88, 86), (60, 96), (46, 76), (60, 60)]
        return path, [16, 16, 15, 15, 14, 13, 12, 0]
    if who == "Cow":
        return [(0, 0), (34, -4), (58, -20), (70, -44)], [10, 9, 8, 6]
    return None


def body_parts(who, torso, belly, hip, k):
    """Torso, belly, spots, tail and wings; torso and belly are (cx, cy, rx, ry)."""
    p = PALETTES[who]
    parts = {}
    body_colour = p["light"] if who in ("Fairy", "Pirate") else p["fur"]
    parts["torso"] = (body_colour, [ellipse(*torso)])
    cx, cy, rx, ry = belly
    if who == "Pirate":
        stripe = [ellipse(cx, cy + dy * ry, rx, ry * 0.12) for dy in (-0.5, 0, 0.5)]
        parts["belly"] = ("f2f2f2", stripe)
        parts["spots"] = ("d4a017", [circle(cx, cy + dy * ry, 6 * k) for dy in (-0.25, 0.25)])
    elif who == "Fairy":
        parts["belly"] = ("ffb0e0", [ellipse(cx, cy - ry * 0.3, rx * 1.3, ry * 0.6)])
    elif who != "Cow":
        parts["belly"] = (p["light"], [ellipse(*belly)])
    if who == "Cow":
        tx, ty, trx, try_ = torso
        parts["spots"] = (p["dark"], [ellipse(tx - trx * 0.45, ty + try_ * 0.2, trx * 0.3,
                                              try_ * 0.25, 20),
                                      ellipse(tx + trx * 0.4, ty - try_ * 0.3, trx * 0.28,
                                              try_ * 0.22, -15)])
    if who == "Frog":
        tx, ty, trx, try_ = torso
        parts["spots"] = (p["dark"], [circle(tx - trx * 0.6, ty + try_ * 0.4, trx * 0.1),
                                      circle(tx + trx * 0.55, ty + try_ * 0.5, trx * 0.08)])
    tail = tail_path(who)
    if tail:
        path, widths = tail
        shape = strip([(hip[0] + x * k, hip[1] + y * k) for x, y in path], [w * k for w in widths])
        parts["tail"] = (p["fur"], [shape])
        if who == "Cow":
            parts["tail_tip"] = (p["dark"], [ellipse(hip[0] + 72 * k, hip[1] - 52 * k, 7 * k,
                                                     12 * k, 20)])
    if who == "Fairy":
        tx, ty, trx, try_ = torso
        wing = ellipse(tx - trx * 1.5, ty + try_ * 0.5, trx * 1.1, try_ * 1.1, -30)
        low = ellipse(tx - trx * 1.2, ty - try_ * 0.4, trx * 0.7, try_ * 0.6, 30)
        parts["wings"] = (p["feature"], [wing, mirrored(wing), low, mirrored(low)])
    return parts


def limb_colour(who):
    p = PALETTES[who]
    return {"Fairy": p["fur"], "Pirate": p["light"]}.get(who, p["fur"])


def foot_colour(who):
    return {"Pirate": "3a2414", "Fairy": "ff8fcf", "Cow": "5a4636"}.get(who, PALETTES[who]["dark"])


def hand_colour(who):
    return {"Pirate": PALETTES["Pirate"]["fur"], "Cow": "5a4636",
            "Fairy": PALETTES["Fairy"]["fur"]}.get(who, PALETTES[who]["light"])


# ---------------------------------------------------------------- the shared puppet

# name, parent, length, x, y, rotation
HERO_BONES = [
    ("root", None, 0, 0, 0, 0),
    ("hip", "root", 60, 0, 300, 90),
    ("torso", "hip", 180, 0, 0, 0),
    ("chest", "torso", 120, 180, 0, 0),
    ("neck", "chest", 40, 120, 0, 0),
    ("head", "neck", 220, 40, 0, 0),
    ("ear_L", "head", 80, 170, 70, 30),
    ("ear_R", "head", 80, 170, -70, -30),
    ("eye_L", "head", 20, 110, 45, 0),
    ("eye_R", "head", 20, 110, -45, 0),
    ("mouth", "head", 20, 50, 0, 0),
    ("arm_upper_L", "chest", 110, 100, 90, 150),
    ("arm_lower_L", "arm_upper_L", 100, 110, 0, 20),
    ("hand_L", "arm_lower_L", 40, 100, 0, 0),
    ("arm_upper_R", "chest", 110, 100, -90, -150),
    ("arm_lower_R", "arm_upper_R", 100, 110, 0, -20),
    ("hand_R", "arm_lower_R", 40, 100, 0, 0),
    ("leg_upper_L", "hip", 150, 0, 50, 180),
    ("leg_lower_L", "leg_upper_L", 130, 150, 0, 0),
    ("foot_L", "leg_lower_L", 50, 130, 0, 90),
    ("leg_upper_R", "hip", 150, 0, -50, 180),
    ("leg_lower_R", "leg_upper_R", 130, 150, 0, 0),
    ("foot_R", "leg_lower_R", 50, 130, 0, -90),
    ("tail", "hip", 160, 10, 0, 200),
    ("prop", "root", 0, 0, 0, 0),
]
HERO = Rig(HERO_BONES)

# Draw order, back to front, shared by the puppet and the portraits: slot name and its bone
# in the puppet. A skin that has no part for a slot leaves it empty.
SLOTS = [
    ("wings", "chest"), ("tail", "tail"), ("tail_tip", "tail"),
    ("arm_R", "arm_upper_R"), ("forearm_R", "arm_lower_R"), ("hand_R", "hand_R"),
    ("leg_R", "leg_upper_R"), ("shin_R", "leg_lower_R"), ("foot_R", "foot_R"),
    ("leg_L", "leg_upper_L"), ("shin_L", "leg_lower_L"), ("foot_L", "foot_L"),
    ("torso", "chest"), ("belly", "chest"), ("spots", "chest"),
    ("ears", "head"), ("ears_inner", "head"), ("horns", "head"), ("head", "head"),
    ("face", "head"), ("head_marks", "head"), ("hair", "head"), ("nose", "head"),
    ("whiskers", "head"), ("eye_white_L", "eye_L"), ("eye_white_R", "eye_R"),
    ("pupil_L", "eye_L"), ("pupil_R", "eye_R"), ("patch", "head"), ("mouth", "mouth"),
    ("hat", "head"), ("hat_mark", "head"),
    ("arm_L", "arm_upper_L"), ("forearm_L", "arm_lower_L"), ("hand_L", "hand_L"),
    ("prop", "prop"),
]


def world_of(rig, bone, along=0.0):
    a, _, c, _, wx, wy = rig.world[bone]
    return (wx + a * along, wy + c * along)


def hero_parts(who):
    # Head centre from the eye bones: eyes 28 head units beside and 6 above it, k = 1.6.
    k = 1.6
    ex, ey = world_of(HERO, "eye_L")
    parts = head_parts(who, 0.0, ey - 6 * k, k)
    parts.update(body_parts(who, (0, 450, 118, 160), (0, 430, 78, 110), (0, 300), k * 1.7))
    limb = limb_colour(who)
    for side in ("L", "R"):
        for slot, bone, width in (("arm_", "arm_upper_", 56), ("forearm_", "arm_lower_", 50),
                                  ("leg_", "leg_upper_", 70), ("shin_", "leg_lower_", 64)):
            name = bone + side
            length = next(b[2] for b in HERO_BONES if b[0] == name)
            start, end = world_of(HERO, name), world_of(HERO, name, length + width * 0.3)
            parts[slot + side] = (limb, [strip([start, end], [width, width])])
        parts["hand_" + side] = (hand_colour(who), [circle(*world_of(HERO, "hand_" + side, 20),
                                                           34)])
        fx, fy = world_of(HERO, "foot_" + side)
        parts["foot_" + side] = (foot_colour(who), [ellipse(fx - 10 * (1 if side == "L" else -1),
                                                            fy + 4, 58, 26)])
    return parts


# Props live in the default skin, shared by every character: colour and shapes.
def prop_shapes():
    umbrella = [(-170, 1040), (-120, 1130), (-50, 1175), (0, 1185), (50, 1175), (120, 1130),
                (170, 1040), (120, 1060), (60, 1040), (0, 1060), (-60, 1040), (-120, 1060)]
    return {
        "ball": ("e53935", [circle(160, 60, 60)]),
        "umbrella": ("3f7fd9", [umbrella, strip([(0, 1060), (0, 880)], [12, 12])]),
        "skateboard": ("8d5a2b", [strip([(-150, 40), (150, 40)], [24, 24]), circle(-100, 16, 16),
                                  circle(100, 16, 16)]),
        "bubble": ("ff7fc1cc", [circle(0, 680, 50)]),
        "rope": ("b07a3c", [strip([(-180, 40), (-90, 20), (0, 14), (90, 20), (180, 40)],
                                  [10, 10, 10, 10, 10])]),
        "insect": ("2b2b2b", [ellipse(220, 850, 24, 16), ellipse(206, 866, 14, 10, 30),
                              ellipse(234, 866, 14, 10, -30)]),
        "bottle": ("43a047", [ellipse(150, 500, 30, 42), strip([(150, 530), (150, 575)], [18, 18])]),
        "scarf": ("d81b60", [strip([(-110, 615), (0, 600), (110, 615)], [36, 44, 36]),
                             strip([(60, 610), (80, 520)], [30, 24])]),
        "pillow": ("90caf9", [ellipse(-150, 700, 130, 55)]),
    }


def skins_json(rig, parts_of, slots, default_parts=None):
    skins = []
    if default_parts is not None:
        skins.append({"name": "default", "attachments": default_parts})
    for name, parts in parts_of:
        attachments = {}
        for slot, bone in slots:
            if slot in parts:
                colour, shapes = parts[slot]
                attachments[slot] = {slot: mesh(rig, bone, colour, shapes)}
        skins.append({"name": name, "attachments": attachments})
    return skins


def keys(times_values, make):
    return [dict({"time": round(t, 4)}, **make(v)) for t, v in times_values]


def rotate(*pairs):
    return {"rotate": keys(pairs, lambda a: {"angle": a})}


def translate(*triples):
    return {"translate": keys([(t, (x, y)) for t, x, y in triples],
                              lambda v: {"x": v[0], "y": v[1]})}


def scale(*triples):
    return {"scale": keys([(t, (x, y)) for t, x, y in triples], lambda v: {"x": v[0], "y": v[1]})}


def swing(duration, amplitude, count):
    """A back-and-forth rotation that starts and ends at rest."""
    step = duration / (2 * count)
    pairs = [(0, 0)]
    for i in range(count):
        pairs += [(step * (2 * i + 1), amplitude), (step * (2 * i + 2), 0)]
    return rotate(*pairs)


def bob(duration, height, count):
    step = duration / (2 * count)
    triples = [(0, 0, 0)]
    for i in range(count):
        triples += [(step * (2 * i + 1), 0, height), (step * (2 * i + 2), 0, 0)]
    return translate(*triples)


def talk_mouth(duration, count):
    step = duration / (2 * count)
    triples = [(0, 1, 1)]
    for i in range(count):
        triples += [(step * (2 * i + 1), 2.2, 1.1), (step * (2 * i + 2), 1, 1)]
    return scale(*triples)


def merge(*timelines):
    out = {}
    for timeline in timelines:
        out.update(timeline)
    return out


def with_prop(prop, duration, bones):
    animation = {"bones": bones}
    if prop:
        animation["slots"] = {"prop": {"attachment": [{"time": 0, "name": prop},
                                                      {"time": round(duration, 4), "name": None}]}}
    return animation


def hero_animations():
    a = {}
    a["Idle"] = with_prop(None, 2.0, {
        "chest": scale((0, 1, 1), (1.0, 1.03, 1.03), (2.0, 1, 1)),
        "head": swing(2.0, 3, 1),
        "tail": swing(2.0, 10, 2),
    })
    a["Hello"] = with_prop(None, 1.6, {
        "arm_upper_L": rotate((0, 0), (0.3, -110), (1.3, -110), (1.6, 0)),
        "arm_lower_L": swing(1.6, 35, 4),
        "head": swing(1.6, 8, 1),
    })
    a["Hey"] = with_prop(None, 1.2, {
        "arm_upper_R": rotate((0, 0), (0.3, 100), (0.9, 100), (1.2, 0)),
        "head": merge(swing(1.2, -10, 1)),
        "hip": bob(1.2, 20, 1),
    })
    for name, duration, tilt in (("Talk_1", 2.0, 6), ("Talk_2", 2.4, -6), ("Talk_3", 1.8, 10)):
        a[name] = with_prop(None, duration, {
            "mouth": talk_mouth(duration, int(duration * 3)),
            "head": swing(duration, tilt, 2),
            "arm_upper_R": swing(duration, 25, 1),
        })
    for name, duration in (("Laugh_1", 1.5), ("Laugh_2", 1.7)):
        a[name] = with_prop(None, duration, {
            "chest": swing(duration, 8, 5),
            "head": merge(swing(duration, 12, 3), {"scale": talk_mouth(duration, 1)["scale"]}),
            "mouth": talk_mouth(duration, 5),
            "hip": bob(duration, 15, 5),
        })
    a["Dance"] = with_prop(None, 3.2, {
        "hip": merge(bob(3.2, 40, 8), swing(3.2, 8, 4)),
        "arm_upper_L": swing(3.2, -60, 4),
        "arm_upper_R": swing(3.2, 60, 4),
        "leg_upper_L": swing(3.2, 20, 4),
        "leg_upper_R": swing(3.2, -20, 4),
        "head": swing(3.2, 12, 8),
        "tail": swing(3.2, 30, 8),
    })
    a["Cold"] = with_prop("scarf", 2.5, {
        "chest": swing(2.5, 3, 12),
        "arm_upper_L": rotate((0, 0), (0.4, -40), (2.1, -40), (2.5, 0)),
        "arm_upper_R": rotate((0, 0), (0.4, 40), (2.1, 40), (2.5, 0)),
    })
    a["Ball"] = with_prop("ball", 2.8, {
        "prop": translate((0, 0, 0), (0.7, 0, 300), (1.4, 0, 0), (2.1, 0, 300), (2.8, 0, 0)),
        "arm_upper_L": swing(2.8, -70, 2),
        "head": rotate((0, 0), (0.7, 15), (1.4, 0), (2.1, 15), (2.8, 0)),
    })
    a["BubbleGum"] = with_prop("bubble", 3.0, {
        "prop": scale((0, 0.1, 0.1), (2.4, 1.6, 1.6), (2.5, 0.1, 0.1), (3.0, 0.1, 0.1)),
        "mouth": scale((0, 1, 1), (0.3, 0.6, 0.6), (2.5, 0.6, 0.6), (3.0, 1, 1)),
        "head": swing(3.0, 5, 1),
    })
    a["Skate"] = with_prop("skateboard", 3.0, {
        "root": translate((0, 0, 0), (0.75, 80, 0), (1.5, 0, 0), (2.25, -80, 0), (3.0, 0, 0)),
        "arm_upper_L": swing(3.0, -50, 2),
        "arm_upper_R": swing(3.0, 50, 2),
        "hip": swing(3.0, 6, 2),
    })
    a["Rain"] = with_prop("umbrella", 3.0, {
        "arm_upper_R": rotate((0, 0), (0.4, 150), (2.6, 150), (3.0, 0)),
        "head": swing(3.0, -6, 2),
    })
    a["Kiss"] = with_prop(None, 1.6, {
        "mouth": scale((0, 1, 1), (0.4, 1.4, 0.5), (1.2, 1.4, 0.5), (1.6, 1, 1)),
        "arm_upper_L": rotate((0, 0), (0.5, -120), (0.9, -60), (1.6, 0)),
        "head": swing(1.6, 10, 1),
    })
    a["Insect"] = with_prop("insect", 2.6, {
        "prop": translate((0, 0, 0), (0.65, -120, 60), (1.3, -60, -40), (1.95, 40, 30),
                          (2.6, 0, 0)),
        "head": rotate((0, 0), (0.65, 20), (1.3, -15), (1.95, 10), (2.6, 0)),
        "eye_L": scale((0, 1, 1), (1.3, 1.3, 1.3), (2.6, 1, 1)),
        "eye_R": scale((0, 1, 1), (1.3, 1.3, 1.3), (2.6, 1, 1)),
    })
    # The eye bones point up the head, so their x scale closes the eyes.
    a["Sleep"] = with_prop("pillow", 4.0, {
        "head": rotate((0, 0), (1.0, 25), (3.0, 25), (4.0, 0)),
        "eye_L": scale((0, 1, 1), (1.0, 0.1, 1), (3.0, 0.1, 1), (4.0, 1, 1)),
        "eye_R": scale((0, 1, 1), (1.0, 0.1, 1), (3.0, 0.1, 1), (4.0, 1, 1)),
        "chest": scale((0, 1, 1), (2.0, 1.05, 1.05), (4.0, 1, 1)),
    })
    a["Mixture"] = with_prop("bottle", 2.6, {
        "arm_upper_R": rotate((0, 0), (0.5, 120), (2.1, 120), (2.6, 0)),
        "arm_lower_R": swing(2.6, 30, 3),
        "head": rotate((0, 0), (0.5, -20), (2.1, -20), (2.6, 0)),
    })
    a["Rope"] = with_prop("rope", 2.4, {
        "prop": rotate((0, 0), (0.6, 90), (1.2, 180), (1.8, 270), (2.4, 360)),
        "hip": bob(2.4, 60, 4),
        "arm_upper_L": swing(2.4, -30, 4),
        "arm_upper_R": swing(2.4, 30, 4),
    })
    return a


class AtlasPage:
    """One small page holding the white region every mesh samples."""

    def __init__(self, name):
        self.name = name

    def text(self):
        lines = ["", self.name, "size: 16,16", "format: RGBA8888", "filter: Linear,Linear",
                 "repeat: none", PAINT_REGION, "  rotate: false", "  xy: 2, 2", "  size: 12, 12",
                 "  orig: 12, 12", "  offset: 0, 0", "  index: -1", "  fill: 255, 255, 255, 255"]
        return "\n".join(lines) + "\n"


def bones_json(bones):
    out = []
    for name, parent, length, x, y, rotation in bones:
        bone = {"name": name}
        if parent:
            bone["parent"] = parent
        for key, value in (("length", length), ("x", x), ("y", y), ("rotation", rotation)):
            if value:
                bone[key] = value
        out.append(bone)
    return out


def slots_json(slots):
    return [{"name": name, "bone": bone, "attachment": name} if name != "prop"
            else {"name": name, "bone": bone} for name, bone in slots]


def write_hero():
    props = {"prop": {name: mesh(HERO, "prop", colour, shapes)
                      for name, (colour, shapes) in prop_shapes().items()}}
    skeleton = {
        "skeleton": {"hash": "toyphone-heroes", "spine": "3.8.99", "x": -260, "y": 0,
                     "width": 520, "height": 1250, "images": "./images/"},
        "bones": bones_json(HERO_BONES),
        "slots": slots_json(SLOTS),
        "skins": skins_json(HERO, [(who, hero_parts(who)) for who in CHARACTERS], SLOTS, props),
        "animations": hero_animations(),
    }
    write(os.path.join("spine", "Heroes.json"), skeleton)
    write_text(os.path.join("spine", "Heroes.atlas"), AtlasPage("Heroes.png").text())


# ---------------------------------------------------------------- the contact portraits

# The portrait stands around its origin, inside a window 204 units in radius: head above the
# origin, a small body and feet below it.
CONTACT_BONES = [
    ("root", None, 0, 0, 0, 0),
    ("body", "root", 60, 0, -100, 90),
    ("head", "body", 90, 130, 0, 0),
    ("mouth", "head", 10, -25, 0, 0),
    ("arm_L", "body", 50, 40, 55, 150),
    ("arm_R", "body", 50, 40, -55, -150),
    ("tail", "body", 80, -30, -40, -90),
]
CONTACT = Rig(CONTACT_BONES)
CONTACT_BONE_OF = {"chest": "body", "tail": "tail", "head": "head", "eye_L": "head",
                   "eye_R": "head", "mouth": "mouth", "arm_upper_L": "arm_L",
                   "arm_upper_R": "arm_R", "foot_L": "body", "foot_R": "body"}


def contact_parts(who):
    k = 0.82
    parts = head_parts(who, 0.0, 30.0, k)
    parts.update(body_parts(who, (0, -88, 58, 58), (0, -96, 36, 40), (30, -124), 0.8))
    limb = limb_colour(who)
    parts["arm_L"] = (limb, [ellipse(-58, -86, 15, 32, -20)])
    parts["arm_R"] = (limb, [ellipse(58, -86, 15, 32, 20)])
    parts["hand_L"] = (hand_colour(who), [circle(-68, -114, 13)])
    parts["hand_R"] = (hand_colour(who), [circle(68, -114, 13)])
    parts["foot_L"] = (foot_colour(who), [ellipse(-28, -148, 26, 13)])
    parts["foot_R"] = (foot_colour(who), [ellipse(28, -148, 26, 13)])
    return parts


def contact_slots(parts):
    bone_of = {"hand_L": "arm_L", "hand_R": "arm_R"}
    out = []
    for slot, bone in SLOTS:
        if slot in parts:
            out.append((slot, bone_of.get(slot, CONTACT_BONE_OF.get(bone, "body"))))
    return out


def contact_animations():
    return {
        "Idle": {"bones": {"body": scale((0, 1, 1), (1.0, 1.03, 1.03), (2.0, 1, 1)),
                           "head": swing(2.0, 3, 1), "tail": swing(2.0, 8, 1)}},
        "Move_1": {"bones": {"head": swing(1.0, 12, 2)}},
        "Move_2": {"bones": {"arm_L": swing(1.2, -50, 2), "body": bob(1.2, 8, 1)}},
        "Move_3": {"bones": {"root": bob(1.4, 12, 2), "arm_R": swing(1.4, 40, 1)}},
        "Touch": {"bones": {"head": scale((0, 1, 1), (0.2, 1.1, 1.1), (0.8, 1, 1)),
                            "mouth": talk_mouth(0.8, 2), "body": swing(0.8, 6, 2)}},
    }


def write_contact(character):
    stem = CONTACT_STEMS[character]
    parts = contact_parts(character)
    slots = contact_slots(parts)
    skeleton = {
        "skeleton": {"hash": "toyphone-" + stem.lower(), "spine": "3.8.99", "x": -170,
                     "y": -170, "width": 340, "height": 340, "images": "./images/"},
        "bones": bones_json(CONTACT_BONES),
        "slots": slots_json(slots),
        "skins": skins_json(CONTACT, [("default", parts)], slots),
        "animations": contact_animations(),
    }
    write(os.path.join(character, stem + ".json"), skeleton)
    write_text(os.path.join(character, stem + ".atlas"), AtlasPage(stem + ".png").text())


# ---------------------------------------------------------------- output

def write(relative, document):
    write_text(relative, json.dumps(document, separators=(",", ":")) + "\n")


def write_text(relative, text):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


if __name__ == "__main__":
    write_hero()
    for name in CHARACTERS:
        write_contact(name)
