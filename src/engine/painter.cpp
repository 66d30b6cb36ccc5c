#include "engine/painter.h"

#include <algorithm>

namespace engine {

std::vector<WorldViews::Entry>& WorldViews::entries() {
    static std::vector<Entry> list;
    return list;
}

int WorldViews::Add(View view) {
    entries().push_back({++next_, std::move(view)});
    return next_;
}

void WorldViews::Remove(int token) {
    auto& list = entries();
    list.erase(std::remove_if(list.begin(), list.end(), [token](const Entry& e) { return e.token == token; }),
               list.end());
}

void WorldViews::DrawAll(Painter& painter) {
    // A copy: a view may add or remove views while it draws.
    const std::vector<Entry> list = entries();
    for (const Entry& e : list) e.view(painter);
}

void WorldViews::Clear() { entries().clear(); }

}  // namespace engine
