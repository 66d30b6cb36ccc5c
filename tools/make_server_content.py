#!/usr/bin/env python3
"""Writes the local game server's content files, data/server/*.

The same files every run (no clock, no random source without a fixed seed). Edit the tables below
and run it again; the server checks every file when it starts and refuses a bad one with its path
and line. The format of each file is in docs/SERVER.md.
"""

import json
import random
from pathlib import Path

OUT = Path(__file__).resolve().parent.parent / "data" / "server"

# Nation indices of the client's country table (Norway 142 ...), and names for computer rivals.
RIVALS = {
    142: ["Ola Nordby", "Kari Haugen", "Sindre Lie", "Ingrid Moen", "Eirik Dahl", "Tuva Berg", "Vetle Rud"],
    74: ["Lukas Brenner", "Anna Vogt", "Felix Kramer", "Lena Hartl", "Jonas Weiss", "Marie Roth"],
    65: ["Hugo Marchand", "Lea Girard", "Theo Roussel", "Chloe Perrin", "Noah Lemaire"],
    181: ["Erik Lund", "Elsa Holm", "Axel Berg", "Maja Ek", "Oskar Sjoberg"],
    94: ["Luca Ferri", "Giulia Conti", "Marco Zanin", "Sara Pellegrin"],
    12: ["Simon Eder", "Lisa Gruber", "David Huber", "Julia Wallner"],
    198: ["Mykola Bondar", "Olena Shevchuk", "Andrii Koval", "Iryna Melnyk"],
    51: ["Jakub Novak", "Tereza Dvorak", "Ondrej Kral", "Eva Pospisil"],
    64: ["Eero Laine", "Aino Virta", "Ville Heikkinen", "Sanni Koski"],
    34: ["Liam Walker", "Emma Tremblay", "Noah Martin"],
    178: ["Nico Meier", "Lea Baumann", "Jan Frei"],
    169: ["Jakov Fak", "Anja Zupan", "Miha Kranjc"],
}

# Suit, chest, waist and gloves colours of a nation's outfit.
OUTFITS = {
    142: ("#BA0C2F", "#00205B", "#FFFFFF", "#00205B"),
    74: ("#000000", "#DD0000", "#FFCE00", "#DD0000"),
    65: ("#0055A4", "#FFFFFF", "#EF4135", "#0055A4"),
    181: ("#006AA7", "#FECC00", "#006AA7", "#FECC00"),
    94: ("#009246", "#FFFFFF", "#CE2B37", "#009246"),
    12: ("#ED2939", "#FFFFFF", "#ED2939", "#FFFFFF"),
    198: ("#0057B7", "#FFD700", "#0057B7", "#FFD700"),
    51: ("#11457E", "#FFFFFF", "#D7141A", "#11457E"),
    64: ("#FFFFFF", "#002F6C", "#FFFFFF", "#002F6C"),
    34: ("#D80621", "#FFFFFF", "#D80621", "#FFFFFF"),
    178: ("#D52B1E", "#FFFFFF", "#D52B1E", "#FFFFFF"),
    169: ("#005DA4", "#FFFFFF", "#ED1C24", "#005DA4"),
}

VENUES = ["Lenzerheide", "Antholz-Anterselva", "Pokljuka", "Arber", "Ruhpolding", "Hochfilzen", "Obertilliach",
          "Osrblie", "Nove Mesto", "Sjusjoen", "Oslo Holmenkollen", "Koscielisko", "Duszniki Zdroj", "Canmore",
          "Soldier Hollow, Utah", "Minsk-Raubichi", "Krasnoyarsk", "Kontiolahti", "Otepaeae", "Ridnaun-Val Ridanna",
          "Martell-Val Martello", "Oberhof", "Station Des Rousses", "Oestersund", "Idre", "Beijing", "Alpensia"]
VENUE_NATIONS = [178, 94, 169, 74, 74, 12, 12, 180, 51, 142, 142, 154, 154, 34, 200, 24, 161, 64, 61, 94, 94, 74, 65,
                 181, 181, 39, 103]
STAGE_NAMES = ["Tutorial", "First Tracks", "Pine Hills", "Frozen Lake", "Ridge Run", "Snow Valley", "Ice Ridge",
               "High Plateau", "Storm Pass", "Northern Lights", "Glacier Bowl", "Summit Loop", "World Stage",
               "Legends Arena"]

SLOTS = {1: "Skis", 2: "Suit", 3: "Boots", 4: "Poles", 5: "Rifle"}
RARITIES = {1: "Amateur", 2: "Professional", 3: "Champion", 4: "Legendary"}
BRANDS = {0: "Basecamp", 1: "Longtrail", 2: "Quickstep", 3: "Steadyshot", 4: "Packline"}
# Which attributes (ids 1..11) a slot is strongest in: speed, strength, aerodynamics, stamina, boost
# speed, boost capacity, boost pick-up, standing and prone shooting, heart rate slowdown, hold breath.
SLOT_FOCUS = {1: [1, 5, 7], 2: [3, 4, 10], 3: [2, 6, 4], 4: [2, 1, 7], 5: [8, 9, 11]}


def cards():
    rows = []
    card_id = 1
    # Set 0: the five starter cards; sets 1..4 give each discipline its set bonus, in every rarity.
    for rarity, sets in [(1, [0]), (1, [1, 2, 3, 4]), (2, [1, 2, 3, 4]), (3, [1, 2, 3, 4]), (4, [1, 2, 3, 4])]:
        for set_number in sets:
            for slot in SLOTS:
                base = 300 + 250 * rarity + 20 * set_number
                attributes = [0] * 13
                for a in range(1, 12):
                    attributes[a] = base + (base // 2 if a in SLOT_FOCUS[slot] else 0)
                rows.append({
                    "ID": card_id, "sport": 1, "slot": slot, "rarity": rarity, "set": set_number,
                    "name": f"{BRANDS[set_number]} {RARITIES[rarity]} {SLOTS[slot]}",
                    "brand": BRANDS[set_number], "unlock_stage": max(1, 3 * (rarity - 1) + (set_number + 1) // 2),
                    "info": f"{RARITIES[rarity]} {SLOTS[slot].lower()}, set {set_number}.",
                    "max_attributes": attributes,
                })
                card_id += 1
    return rows


def boxes():
    rows = []
    box_id = 1
    names = {1: "Wooden", 2: "Silver", 3: "Golden", 4: "Magic", 5: "Giant", 6: "Epic", 7: "Legendary", 8: "Champion",
             9: "Royal", 10: "Mega", 11: "Starter", 12: "Premium", 13: "Season"}
    for stage in range(0, 14):
        for size in range(1, 14):
            hours = [0, 3, 8, 12, 24, 24, 24, 24, 24, 24, 24, 0, 0, 0][size]
            rows.append({
                "ID": box_id, "Stage": stage, "Size": size, "Name": names[size],
                "Coins": (20 + 15 * stage) * size, "Cards": 3 + 2 * size + stage,
                "Amateur": max(0, 80 - 6 * size), "Professional": 15 + 2 * size, "Champion": 4 + 3 * size,
                "Legendary": 1 + size, "TimeToOpen": f"{hours}h" if hours else "0h",
                "TimeToOpenSec": hours * 3600,
            })
            box_id += 1
    return rows


def stages():
    rows = []
    for stage in range(0, 14):
        trophies = 0 if stage <= 1 else 300 * (stage - 1)
        row = {"ID": stage, "Name": STAGE_NAMES[stage], "trophies": trophies}
        if stage >= 1:
            first, second = 2 * stage - 2, 2 * stage - 1
            # Entry 0 is the trophy count at which the stage begins; the rewards follow it.
            milestones = [trophies + 60 * k for k in range(0, 5)]
            row.update({
                "Venue1Name": VENUES[first], "Venue2Name": VENUES[second],
                "Venue1Nation": VENUE_NATIONS[first], "Venue2Nation": VENUE_NATIONS[second],
                "CardUnlockIds": [c["ID"] for c in cards() if c["unlock_stage"] == stage][:5],
                "RewardMilestones": milestones, "RewardTypes": ["0", "c", "d", "br3", "c"],
                "RewardAmounts": [0, 100 * stage, 5 * stage, 0, 200 * stage],
            })
        else:
            row.update({"RewardMilestones": [], "RewardTypes": [], "RewardAmounts": []})
        rows.append(row)
    return rows


def colours():
    rows = []
    for nation, (suit, chest, waist, gloves) in OUTFITS.items():
        rows.append({"key": str(nation), "value": {
            "Suit": suit, "Chest": chest, "Waist": waist, "Gloves": gloves, "Skin": "#F1C7A5", "Beard": "#5A3B26",
            "BootsInner": "#1E1E1E", "BootsOuter": "#333333", "Rifle": "#3B2A1E", "Poles": "#202020",
            "Skis": suit}})
    return rows


GAME = {
    "supportedVersions": [],
    "country": "Norway",
    "nationality": 142,
    "startCoins": 500,
    "startDiamonds": 20,
    "startCards": [1, 2, 3, 4, 5],
    "minPlayerPlainSpeed": 3.5, "maxPlayerPlainSpeed": 4.2, "minNPCPlainSpeed": 3.3, "maxNPCPlainSpeed": 4.3,
    "minPlayerUphillSpeed": 2.5, "maxPlayerUphillSpeed": 3.2, "minNPCUphillSpeed": 2.3, "maxNPCUphillSpeed": 3.3,
    "minPlayerDownHillSpeed": 4.5, "maxPlayerDownHillSpeed": 5.2, "minNPCDownHillSpeed": 4.3,
    "maxNPCDownHillSpeed": 5.3,
    "maxAttributePower": 12000,
    "maxNpcPowerDifference": 1000,
    "handicap": 20.0,
    "entries": [0, 8, 10, 10, 10],
    "trophiesByPlace": [40, 30, 22, 15, 8, 2, -4, -8, -12, -16],
    "coinsByPlace": [60, 45, 35, 28, 22, 18, 14, 10, 8, 6],
    "starsByPlace": [3, 2, 2, 1, 1, 1, 0, 0, 0, 0],
    "rivalPowerSpread": 0.15,
    "individualMeters": 1300,
    "individualPenaltySeconds": 60,
    "longestRace": 3600,
    "dailyDeals": 3,
    "seasonStart": 1767571200,
    "seasonDays": 28,
    "taskWaitSeconds": 3600,
}


def shop():
    # The pool of daily deals; each day shows the next `dailyDeals` (3) of them in turn, so the pool
    # is laid out in days of three: the first deal of a day sells for diamonds, the second for coins
    # or nothing, the third is a box. ID 1 is the diamond deal, 2 the coins that grow with the
    # player's level, 3 cards, 4 a box.
    return [
        {"ID": 2, "OfferName": "Coin purse", "reward_type": "C", "reward_amount": 20, "price": 5,
         "currency": "diamonds", "max_purchases": 3},
        {"ID": 1, "OfferName": "Diamond handful", "reward_type": "D", "reward_amount": 3, "price": 0,
         "currency": "free", "max_purchases": 1},
        {"ID": 4, "OfferName": "Golden box", "reward_type": "br3", "reward_amount": 1, "price": 60,
         "currency": "diamonds", "max_purchases": 1},
        {"ID": 3, "OfferName": "Boot cards", "reward_type": "e3", "reward_amount": 8, "price": 30,
         "currency": "diamonds", "max_purchases": 1},
        {"ID": 3, "OfferName": "Ski cards", "reward_type": "e1", "reward_amount": 10, "price": 200,
         "currency": "coins", "max_purchases": 2},
        {"ID": 4, "OfferName": "Silver box", "reward_type": "br2", "reward_amount": 1, "price": 500,
         "currency": "coins", "max_purchases": 1},
        {"ID": 3, "OfferName": "Pole cards", "reward_type": "e4", "reward_amount": 8, "price": 30,
         "currency": "diamonds", "max_purchases": 1},
        {"ID": 3, "OfferName": "Suit cards", "reward_type": "e2", "reward_amount": 10, "price": 200,
         "currency": "coins", "max_purchases": 2},
        {"ID": 4, "OfferName": "Wooden box", "reward_type": "br1", "reward_amount": 1, "price": 150,
         "currency": "coins", "max_purchases": 1},
    ]


def season_tasks():
    # 35 tasks a season, each of a kind (1 finish races, 2 win races, 3 finish on the podium), in any
    # discipline (0) or one; the normal reward is a box or nothing, the premium one coins, diamonds,
    # cards or a box (codes as the task track reads them: "c40", "d5", "e12-3", "br3").
    texts = {1: "Finish {g} {r}", 2: "Win {g} {r}", 3: "Finish {g} {r} on the podium"}
    rows = []
    for n in range(1, 36):
        kind = [1, 3, 2][n % 3]
        goal = {1: 2 + n // 5, 2: 1 + n // 10, 3: 1 + n // 7}[kind]
        discipline = 0 if n % 4 else 1 + (n // 4) % 4
        text = texts[kind].format(g=goal, r="race" if goal == 1 else "races") + ("" if discipline == 0 else " in " + ["", "Sprint", "Individual",
                                                                                  "Pursuit", "Mass Start"][discipline])
        normal = "0" if n % 2 else f"br{1 + (n // 10)}"
        premium = [f"c{100 * n}", f"d{2 + n // 5}", f"e{1 + n % 5}-{2 + n // 4}", f"br{2 + n // 12}"][n % 4]
        rows.append({"number": n, "ChallangeID": kind, "Description": text, "GoalAmount": goal,
                     "RequiredDiscipline": discipline, "NormalReward": normal, "PremiumReward": premium})
    return rows


# Four rounds of a day each, one after the other; a new championship starts every day. Coins by
# place as the championship screen's placeholder rows show them (250 x round x (11 - place)), and
# the box of each round as its placeholder rows picture it.
CHAMPIONSHIPS = {
    "start": 1767571200,
    "roundHours": 24,
    "groupSize": 9,
    "qualifiers": 3,
    "attempts": 2,
    "passAttempts": 2,
    "passPrice": 1200,
    "roundPrices": [0, 200, 500, 800, 0],
    "advancementHours": 12,
    "coinRewards": [[250 * r * (11 - p) for p in range(1, 10)] for r in range(1, 5)],
    "boxRewards": [3, 11, 12, 9],
    "venues": [1, 4, 5, 8, 9, 2, 3, 6, 7, 10],
    # Seconds of an even race (Individual, Sprint, Pursuit, Mass start) for a starting loadout.
    "referenceTimes": [0, 330.0, 195.0, 330.0, 335.0],
    "timeSpread": 0.08,
    "roundPace": 0.03,
}


def milestone(value, arena, venue, discipline, position, shift, reward):
    return {"milestone": value, "arenaID": arena, "venueID": venue, "disciplineType": discipline,
            "minPosition": position, "rivalShift": shift, "reward": reward}


def tournaments():
    # The first line is the schedule; the rest is the rotation. Currency 0 free, 2 diamonds, 3 the
    # Season Pass; reward type 0 coins, 1 diamonds, 2 cards, 3 a chest. The milestones get harder:
    # their rivals come closer to the player's own power and the place that wins rises.
    schedule = {"start": 1767571200, "minStage": 3, "resultTokenWord": "SkiBiathlo"}
    winter = {"name": "Winter Cup", "days": 6, "collectHours": 24, "tries": 3,
              "entryPayments": [{"currency": 0, "price": 0}], "resetPayments": [{"currency": 2, "price": 20}],
              "milestones": [
                  milestone(1, 1, 0, 2, 5, -0.4, {"type": 0, "amount": 500}),
                  milestone(3, 1, 1, 1, 3, -0.25, {"type": 3, "amount": 1, "chest": {"size": 2}}),
                  milestone(5, 2, 0, 3, 2, -0.1, {"type": 1, "amount": 20}),
                  milestone(8, 2, 1, 4, 1, 0.05, {"type": 2, "amount": 5, "card": {"rarity": 3}}),
              ]}
    spring = {"name": "Spring Sprint", "days": 6, "collectHours": 24, "tries": 2,
              "entryPayments": [{"currency": 2, "price": 50}, {"currency": 3, "price": 0}],
              "resetPayments": [{"currency": 2, "price": 30}],
              "milestones": [
                  milestone(1, 2, 0, 2, 5, -0.3, {"type": 0, "amount": 800}),
                  milestone(4, 2, 1, 2, 3, -0.15, {"type": 2, "amount": 8, "card": {"id": 21}}),
                  milestone(7, 3, 0, 2, 1, 0.05, {"type": 3, "amount": 1, "chest": {"size": 4}}),
              ]}
    return [schedule, winter, spring]


# Computer-run teams: members are rival names (the first the captain, the second an assistant),
# each in one team, with a few chat lines by member index. Type 0 Open, 1 Closed, 2 Request; a
# player joins from stage entryReq + 1.
TEAMS = [
    {"name": "Fjord Foxes", "description": "Norwegian skiers who race every evening. Everyone is welcome!",
     "logo": 3, "type": 0, "entryReq": 0, "country": 142,
     "members": ["Ola Nordby", "Kari Haugen", "Sindre Lie", "Ingrid Moen", "Eirik Dahl"],
     "chat": [{"from": 0, "text": "Welcome to the Fjord Foxes!"},
              {"from": 2, "text": "Clean shooting today, five out of five in the standing range."},
              {"from": 1, "text": "Remember to race for the team competition this week."}]},
    {"name": "Alpine Arrows", "description": "Steady shots and fast skis. Ask to join.",
     "logo": 7, "type": 2, "entryReq": 1, "country": 74,
     "members": ["Lukas Brenner", "Anna Vogt", "Felix Kramer", "Lena Hartl"],
     "chat": [{"from": 0, "text": "Good luck in the mass start, everyone."},
              {"from": 3, "text": "Danke! I finally won a sprint."}]},
    {"name": "Nordic Pines", "description": "A team for patient shooters.",
     "logo": 12, "type": 0, "entryReq": 2, "country": 181,
     "members": ["Erik Lund", "Elsa Holm", "Axel Berg", "Maja Ek"],
     "chat": [{"from": 1, "text": "Who is racing the pursuit tonight?"},
              {"from": 0, "text": "Me, after dinner."}]},
    {"name": "Les Flocons", "description": "Closed for the season.",
     "logo": 5, "type": 1, "entryReq": 0, "country": 65,
     "members": ["Hugo Marchand", "Lea Girard", "Theo Roussel"],
     "chat": [{"from": 0, "text": "Bonne course a tous !"}]},
    {"name": "Dolomiti Rifles", "description": "Italian biathletes, open to all nations.",
     "logo": 9, "type": 0, "entryReq": 0, "country": 94,
     "members": ["Luca Ferri", "Giulia Conti", "Marco Zanin", "Sara Pellegrin"],
     "chat": [{"from": 1, "text": "Forza ragazzi!"},
              {"from": 2, "text": "Two penalty loops today, never again."}]},
    {"name": "Tatra Shots", "description": "We aim first and ski later.",
     "logo": 15, "type": 2, "entryReq": 0, "country": 51,
     "members": ["Jakub Novak", "Tereza Dvorak", "Ondrej Kral", "Eva Pospisil"],
     "chat": [{"from": 0, "text": "New members: send a request and say hello."}]},
    {"name": "Karelian Wolves", "description": "Long races, cold nights.",
     "logo": 21, "type": 0, "entryReq": 0, "country": 64,
     "members": ["Eero Laine", "Aino Virta", "Ville Heikkinen", "Sanni Koski", "Liam Walker"],
     "chat": [{"from": 0, "text": "Hyvaa iltaa, wolves."},
              {"from": 4, "text": "Hello from Canada!"}]},
]


def team_quests():
    # The weekly team competitions, one after another: the team total that reaches reward stages
    # 0 to 10, and the box sizes of each stage (carried; the boxes are the catalogue's sizes 4 and 5).
    rows = []
    for quest_id, (text, scale) in enumerate([("Race together: every finished race counts for the team.", 1),
                                              ("Podium week: good places bring the team further.", 2),
                                              ("Team marathon: the long way to the last stage.", 3)], start=1):
        values = [0] + [scale * (10 * k + 5 * k * k) for k in range(1, 11)]
        rows.append({"ID": quest_id, "Description": text, "StageValues": values, "Rewards": [4] * 10,
                     "PremiumRewards": [5] * 10, "TotalRequired": values[-1]})
    return rows


def write_lines(name, rows, header):
    text = "".join(f"# {line}\n" for line in header) + "".join(json.dumps(r, ensure_ascii=False) + "\n" for r in rows)
    (OUT / name).write_text(text, encoding="utf-8")


def main():
    random.seed(1)
    OUT.mkdir(parents=True, exist_ok=True)
    (OUT / "game.json").write_text(json.dumps(GAME, indent=2) + "\n", encoding="utf-8")
    write_lines("cards.jsonl", cards(), ["The card catalogue: one card a line, attributes at level 13 by id 1..11."])
    write_lines("boxes.jsonl", boxes(), ["Boxes by stage and size: contents and opening time."])
    write_lines("stages.jsonl", stages(), ["Stages by ID from 0 (the tutorial's): venues, the trophies that reach",
                                          "the stage, trophy-road milestones and their rewards."])
    write_lines("shop.jsonl", shop(), ["The daily deals in rotation order: what each sells, its price and how often a",
                                      "player may buy it in one day."])
    write_lines("season_tasks.jsonl", season_tasks(), ["The season's task track by task number: the task, its goal and the",
                                                      "normal and premium rewards of its stage."])
    write_lines("rivals.jsonl", [{"nation": n, "names": names} for n, names in RIVALS.items()],
                ["Names of computer rivals by nation index."])
    write_lines("colours.jsonl", colours(), ["Outfit colours by nation index (the client's colour table)."])
    (OUT / "championships.json").write_text(json.dumps(CHAMPIONSHIPS, indent=2) + "\n", encoding="utf-8")
    write_lines("tournaments.jsonl", tournaments(), ["The tournaments: the schedule, then one tournament of the rotation a line,",
                                                    "each with its fees, tries and milestone races."])
    write_lines("teams.jsonl", TEAMS, ["Computer-run teams, seeded once each: members by rival name (captain first,",
                                       "then an assistant) and chat lines by member index."])
    write_lines("team_quests.jsonl", team_quests(), ["The weekly team competitions in rotation: the totals of reward stages",
                                                     "0 to 10 and the total that completes the competition."])


if __name__ == "__main__":
    main()
