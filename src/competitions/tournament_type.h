#pragma once

// Kind of an entry of the tournament list; travels as its number.
enum class TournamentType : int { tournament = 0, championship = 1 };
