/*
 * Maps a discipline to its fixed name, or a number outside the enumerators to its digits, so 7
 * gives "7".
 */
#include "race/discipline_type.h"

namespace race {

std::string DisciplineName(DisciplineType type) {
    switch (type) {
    case DisciplineType::Individual: return "Individual";
    case DisciplineType::Sprint: return "Sprint";
    case DisciplineType::Pursuit: return "Pursuit";
    case DisciplineType::MassStart: return "MassStart";
    }
    return std::to_string(static_cast<int>(type));
}

}  // namespace race
