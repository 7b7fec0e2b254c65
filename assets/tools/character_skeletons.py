#!/usr/bin/env python3
"""Writes the characters' placeholder skeletons and atlases under assets/resources/generic/.

The shared puppet "spine/Heroes.json" carries one skin per character and every animation the
characters play; each character folder gets a small contact-page portrait skeleton. The output
is deterministic, so re-running the script leaves the committed files unchanged.

    python3 assets/tools/character_skeletons.py
"""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "generic")
CHARACTERS = ["Cat", "Cow", "Fairy", "Frog", "Monkey", "Pirate"]
CONTACT_STEMS = {name: "Contact_" + name for name in CHARACTERS}
CONTACT_STEMS["Fairy"] = "Contact_fairy"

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

# Draw order, back to front: slot name, bone, default attachment (None for props).
HERO_SLOTS = [
    ("tail", "tail", "tail"),
    ("arm_R", "arm_upper_R", "arm"),
    ("forearm_R", "arm_lower_R", "forearm"),
    ("hand_R", "hand_R", "hand"),
    ("leg_R", "leg_upper_R", "leg"),
    ("shin_R", "leg_lower_R", "shin"),
    ("foot_R", "foot_R", "foot"),
    ("leg_L", "leg_upper_L", "leg"),
    ("shin_L", "leg_lower_L", "shin"),
    ("foot_L", "foot_L", "foot"),
    ("torso", "torso", "torso"),
    ("chest", "chest", "chest"),
    ("ear_R", "ear_R", "ear"),
    ("head", "head", "head"),
    ("ear_L", "ear_L", "ear"),
    ("eye_L", "eye_L", "eye"),
    ("eye_R", "eye_R", "eye"),
    ("mouth", "mouth", "mouth"),
    ("arm_L", "arm_upper_L", "arm"),
    ("forearm_L", "arm_lower_L", "forearm"),
    ("hand_L", "hand_L", "hand"),
    ("prop", "prop", None),
]

# Body part: (attachment name, width, height, x along the bone, region width, region height).
PARTS = {
    "tail": (160, 40, 80),
    "arm": (120, 50, 55),
    "forearm": (110, 45, 50),
    "hand": (60, 60, 45),
    "leg": (160, 70, 75),
    "shin": (140, 60, 65),
    "foot": (90, 50, 45),
    "torso": (200, 200, 90),
    "chest": (140, 220, 60),
    "ear": (90, 60, 45),
    "head": (260, 280, 130),
    "eye": (40, 40, 0),
    "mouth": (60, 30, 0),
}

# What makes each puppet look different: per-part (width, height) scale factors.
LOOKS = {
    "Cat": {"ear": (1.0, 0.8), "tail": (1.2, 0.7)},
    "Cow": {"head": (1.1, 1.2), "ear": (0.7, 1.3), "tail": (0.9, 0.5), "torso": (1.0, 1.2)},
    "Fairy": {"tail": (0.8, 2.5), "ear": (0.6, 0.6), "torso": (0.9, 0.8)},
    "Frog": {"head": (0.9, 1.3), "ear": (0.5, 0.5), "tail": (0.3, 0.3), "eye": (1.6, 1.6)},
    "Monkey": {"tail": (1.6, 0.5), "ear": (0.8, 1.2), "arm": (1.2, 1.0)},
    "Pirate": {"ear": (1.3, 1.6), "tail": (0.5, 0.8), "mouth": (1.3, 1.0)},
}

# Props live in the default skin, shared by every character: (width, height, x, y).
PROPS = {
    "ball": (120, 120, 160, 60),
    "umbrella": (320, 260, 0, 1050),
    "skateboard": (300, 60, 0, 20),
    "bubble": (100, 100, 0, 760),
    "rope": (360, 40, 0, 40),
    "insect": (50, 40, 220, 850),
    "bottle": (60, 110, 150, 520),
    "scarf": (220, 70, 0, 640),
    "pillow": (260, 110, -150, 700),
}


def region_size(width, height):
    """Atlas regions are small; attachments stretch them to their display size."""
    return max(8, int(width / 4)), max(8, int(height / 4))


class AtlasPage:
    """Lays regions out in rows on one page, 2 px apart."""

    def __init__(self, name, width, height):
        self.name, self.width, self.height = name, width, height
        self.regions = []
        self.x = self.y = 2
        self.row_height = 0

    def add(self, name, width, height):
        if self.x + width + 2 > self.width:
            self.x, self.y = 2, self.y + self.row_height + 2
            self.row_height = 0
        if self.y + height + 2 > self.height:
            raise ValueError("atlas page %s is full" % self.name)
        self.regions.append((name, self.x, self.y, width, height))
        self.x += width + 2
        self.row_height = max(self.row_height, height)

    def text(self):
        lines = ["", self.name, "size: %d,%d" % (self.width, self.height), "format: RGBA8888",
                 "filter: Linear,Linear", "repeat: none"]
        for name, x, y, w, h in self.regions:
            lines += [name, "  rotate: false", "  xy: %d, %d" % (x, y), "  size: %d, %d" % (w, h),
                      "  orig: %d, %d" % (w, h), "  offset: 0, 0", "  index: -1"]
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
    out = []
    for name, bone, attachment in slots:
        slot = {"name": name, "bone": bone}
        if attachment:
            slot["attachment"] = attachment
        out.append(slot)
    return out


def hero_skins(page):
    skins = []
    default = {"prop": {}}
    for prop, (w, h, x, y) in PROPS.items():
        region = "props/" + prop
        page.add(region, *region_size(w, h))
        default["prop"][prop] = {"name": region, "x": x, "y": y, "width": w, "height": h}
    skins.append({"name": "default", "attachments": default})
    for character in CHARACTERS:
        attachments = {}
        looks = LOOKS[character]
        for part, (w, h, along) in PARTS.items():
            sw, sh = looks.get(part, (1.0, 1.0))
            w, h = int(w * sw), int(h * sh)
            region = character + "/" + part
            page.add(region, *region_size(w, h))
            for slot, _, default_attachment in HERO_SLOTS:
                if default_attachment == part:
                    attachments.setdefault(slot, {})[part] = {
                        "name": region, "x": along, "width": w, "height": h}
        skins.append({"name": character, "attachments": attachments})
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
        triples += [(step * (2 * i + 1), 1.1, 2.2), (step * (2 * i + 2), 1, 1)]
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
        "mouth": scale((0, 1, 1), (0.4, 0.5, 1.4), (1.2, 0.5, 1.4), (1.6, 1, 1)),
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
    a["Sleep"] = with_prop("pillow", 4.0, {
        "head": rotate((0, 0), (1.0, 25), (3.0, 25), (4.0, 0)),
        "eye_L": scale((0, 1, 1), (1.0, 1, 0.1), (3.0, 1, 0.1), (4.0, 1, 1)),
        "eye_R": scale((0, 1, 1), (1.0, 1, 0.1), (3.0, 1, 0.1), (4.0, 1, 1)),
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


def write_hero():
    page = AtlasPage("Heroes.png", 1024, 512)
    skeleton = {
        "skeleton": {"hash": "toyphone-heroes", "spine": "3.8.99", "x": -260, "y": 0,
                     "width": 520, "height": 1100, "images": "./images/"},
        "bones": bones_json(HERO_BONES),
        "slots": slots_json(HERO_SLOTS),
        "skins": hero_skins(page),
        "animations": hero_animations(),
    }
    write(os.path.join("spine", "Heroes.json"), skeleton)
    write_text(os.path.join("spine", "Heroes.atlas"), page.text())


# ---------------------------------------------------------------- the contact portraits

CONTACT_BONES = [
    ("root", None, 0, 0, 0, 0),
    ("body", "root", 80, 0, 20, 90),
    ("head", "body", 90, 80, 0, 0),
    ("ear_L", "head", 40, 70, 30, 30),
    ("ear_R", "head", 40, 70, -30, -30),
    ("eye_L", "head", 10, 45, 20, 0),
    ("eye_R", "head", 10, 45, -20, 0),
    ("mouth", "head", 10, 20, 0, 0),
    ("arm_L", "body", 50, 60, 45, 140),
    ("arm_R", "body", 50, 60, -45, -140),
]

CONTACT_SLOTS = [
    ("arm_R", "arm_R", "arm"), ("body", "body", "body"), ("ear_R", "ear_R", "ear"),
    ("head", "head", "head"), ("ear_L", "ear_L", "ear"), ("eye_L", "eye_L", "eye"),
    ("eye_R", "eye_R", "eye"), ("mouth", "mouth", "mouth"), ("arm_L", "arm_L", "arm"),
]

CONTACT_PARTS = {"arm": (60, 25, 25), "body": (110, 100, 40), "ear": (40, 30, 20),
                 "head": (120, 120, 55), "eye": (20, 20, 0), "mouth": (30, 14, 0)}


def contact_animations():
    return {
        "Idle": {"bones": {"body": scale((0, 1, 1), (1.0, 1.03, 1.03), (2.0, 1, 1)),
                           "head": swing(2.0, 3, 1)}},
        "Move_1": {"bones": {"head": swing(1.0, 15, 2)}},
        "Move_2": {"bones": {"arm_L": swing(1.2, -60, 2), "body": bob(1.2, 10, 1)}},
        "Move_3": {"bones": {"root": bob(1.4, 30, 2), "arm_R": swing(1.4, 50, 1)}},
        "Touch": {"bones": {"head": scale((0, 1, 1), (0.2, 1.2, 1.2), (0.8, 1, 1)),
                            "mouth": talk_mouth(0.8, 2), "body": swing(0.8, 8, 2)}},
    }


def write_contact(character):
    stem = CONTACT_STEMS[character]
    page = AtlasPage(stem + ".png", 128, 128)
    looks = LOOKS[character]
    attachments = {}
    for part, (w, h, along) in CONTACT_PARTS.items():
        sw, sh = looks.get(part, (1.0, 1.0))
        w, h = int(w * sw), int(h * sh)
        page.add(part, *region_size(w, h))
        for slot, _, default_attachment in CONTACT_SLOTS:
            if default_attachment == part:
                attachments.setdefault(slot, {})[part] = {"x": along, "width": w, "height": h}
    skeleton = {
        "skeleton": {"hash": "toyphone-" + stem.lower(), "spine": "3.8.99", "x": -80, "y": 0,
                     "width": 160, "height": 260, "images": "./images/"},
        "bones": bones_json(CONTACT_BONES),
        "slots": slots_json(CONTACT_SLOTS),
        "skins": [{"name": "default", "attachments": attachments}],
        "animations": contact_animations(),
    }
    write(os.path.join(character, stem + ".json"), skeleton)
    write_text(os.path.join(character, stem + ".atlas"), page.text())


# ---------------------------------------------------------------- output

def write(relative, document):
    write_text(relative, json.dumps(document, indent=1, sort_keys=False) + "\n")


def write_text(relative, text):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


if __name__ == "__main__":
    write_hero()
    for name in CHARACTERS:
        write_contact(name)
