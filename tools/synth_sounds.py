#!/usr/bin/env python3
"""Writes the placeholder clips under assets/Audio/: short synthesised effects
for the named sounds, the basic effects, the boss and the button click, and small music
loops. Deterministic: the same script writes the same files. Run from the
repository root; the output is committed."""
import math
import os
import random
import re
import struct
import wave

RATE = 11025
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
AUDIO = os.path.join(ROOT, "assets", "Audio")


def write(path, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)  # 8-bit keeps the placeholders small
        w.setframerate(RATE)
        w.writeframes(bytes(max(0, min(255, int(128 + 110 * s))) for s in samples))


def tone(freq_from, freq_to, seconds, decay=6.0, noise=0.0, rng=None, partial=0.3):
    n = int(seconds * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / n
        f = freq_from * (freq_to / freq_from) ** t
        phase += 2 * math.pi * f / RATE
        env = math.exp(-decay * t) * min(1.0, i / 40.0)
        s = math.sin(phase) + partial * math.sin(2 * phase)
        if noise:
            s = (1 - noise) * s + noise * (rng.random() * 2 - 1)
        out.append(0.6 * env * s)
    return out


def sound_for(name, index):
    rng = random.Random(index)
    base = 330 * 2 ** (((index * 5) % 19) / 12)
    seconds, decay, up, noise = 0.22, 7.0, 1.0, 0.0
    if re.search("SPAWN|APPEAR|UNLOCK|SHOW|ARRIVAL|INCOMING", name):
        up = 1.8
    if re.search("DESTROY|IMPACT|BREAK|HATCH|EMPTY|NO_STARS", name):
        up, noise = 0.5, 0.35
    if re.search("FIRE|TNT|ROCKET", name):
        noise, seconds = 0.6, 0.4
    if re.search("COMPLIMENT|COMPLETED|GET_REWARD|WIN_SCREEN", name):
        seconds, up = 0.45, 1.5
    if name == "REWIND":
        seconds, decay, up = 1.5, 1.5, 0.35
    if name == "INITIAL_BALLS_ENTRANCE":
        seconds, decay, noise, up = 3.0, 0.6, 0.5, 0.6
    if name in ("EGG_BALL_ROLLING", "HELICOPTER_ACTIVATION", "ADD_COINS_CONTINUOSLY", "AREA_COMPLETED_REPLAY_ALL_ITEMS"):
        seconds, decay, noise = 0.8, 0.0, 0.3  # looped by their sources
    if name in ("TIMER_TICK", "BUTTON_CLICK", "CLICK_ON_TAP_TO_CONTINUE"):
        seconds, decay = 0.06, 12.0
    return tone(base, base * up, seconds, decay, noise, rng)


def music(root, seconds, step, pattern, bass):
    n = int(seconds * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        k = int(t / step)
        within = (t % step) / step
        note = root * 2 ** (pattern[k % len(pattern)] / 12)
        b = root / 2 * 2 ** (bass[(k // 4) % len(bass)] / 12)
        s = 0.35 * math.sin(2 * math.pi * note * t) * math.exp(-3 * within)
        s += 0.25 * (2 * abs(2 * ((b * t) % 1) - 1) - 1)
        out.append(0.8 * s)
    return out


def main():
    with open(os.path.join(ROOT, "core", "Sounds.h")) as f:
        names = re.findall(r"^\s+(\w+) = \d+,", f.read(), re.M)
    for i, name in enumerate(names):
        write(os.path.join(AUDIO, "Sounds", name + ".wav"), sound_for(name, i))
    effects = {
        "Shoot": tone(700, 350, 0.12, 9), "Hit": tone(260, 200, 0.08, 12, 0.3, random.Random(1)),
        "Explosion": tone(120, 60, 0.5, 4, 0.7, random.Random(2)), "Match": tone(660, 990, 0.18, 6),
        "FireBall": tone(200, 90, 0.6, 3, 0.6, random.Random(3)), "MoveBack": tone(400, 150, 0.7, 2),
        "Pause": tone(500, 500, 0.15, 8), "Win": tone(523, 1046, 0.8, 2.5),
        "Fail": tone(392, 196, 0.8, 2.5), "ChangeColor": tone(880, 1320, 0.15, 7),
    }
    for name, samples in effects.items():
        write(os.path.join(AUDIO, "Effects", name + ".wav"), samples)
    write(os.path.join(AUDIO, "Buttons", "Default.wav"), tone(1200, 900, 0.05, 14))
    rumble = random.Random(7)
    boss = {
        "appear": tone(80, 160, 0.9, 2, 0.5, rumble), "appear_voice": tone(110, 70, 0.7, 3, 0.2, rumble),
        "hit_impact": tone(180, 90, 0.25, 9, 0.6, rumble), "hit_voice": tone(140, 100, 0.4, 5, 0.2, rumble),
        "action_stones_arrival": tone(70, 140, 0.6, 3, 0.7, rumble),
        "action_stones_departing": tone(140, 60, 0.6, 3, 0.7, rumble),
        "action_fog": tone(300, 200, 1.0, 1.5, 0.8, rumble), "destroy": tone(100, 40, 1.2, 2, 0.8, rumble),
        "sphere_crumble": tone(400, 200, 0.2, 10, 0.7, rumble), "destroy_voice": tone(120, 50, 1.0, 2, 0.2, rumble),
        "earth_slam": tone(60, 40, 0.5, 5, 0.8, rumble),
    }
    for name, samples in boss.items():
        write(os.path.join(AUDIO, "Boss", name + ".wav"), samples)
    write(os.path.join(AUDIO, "Music", "Home.wav"), music(262, 8, 0.25, [0, 4, 7, 12, 7, 4], [0, 5, 7, 5]))
    write(os.path.join(AUDIO, "Music", "Main1.wav"), music(220, 8, 0.2, [0, 3, 7, 10, 7, 3], [0, 8, 5, 7]))
    write(os.path.join(AUDIO, "Music", "Main2.wav"), music(196, 8, 0.2, [0, 7, 12, 7, 3, 7], [0, 3, 5, 3]))
    write(os.path.join(AUDIO, "Music", "Main3.wav"), music(247, 8, 0.2, [0, 5, 7, 12, 10, 7], [0, 10, 8, 7]))
    write(os.path.join(AUDIO, "Music", "Intense.wav"), music(110, 8, 0.125, [0, 0, 12, 0, 3, 0, 15, 0], [0, 1]))


if __name__ == "__main__":
    main()
