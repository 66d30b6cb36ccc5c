#pragma once

#include <string>

namespace race {

// Numbers travel as they are in the match record: Individual 1 .. MassStart 4.
enum class DisciplineType : int { Individual = 1, Sprint = 2, Pursuit = 3, MassStart = 4 };

// The name used in track keys and the race intro; an unknown number gives its digits so a
// key built from it names no shipped track and the backup track is used.
std::string DisciplineName(DisciplineType type);

}  // namespace race
