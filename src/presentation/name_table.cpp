/*
 * Copies a table's texts at construction and reads them back by reference; the blank entry is
 * static so that a reference to it outlives the call.
 */
#include "presentation/name_table.h"

#include "engine/log.h"

NameTable::NameTable(std::string name, std::initializer_list<const char*> entries) : name_(std::move(name)) {
    entries_.reserve(entries.size());
    for (const char* e : entries) entries_.emplace_back(e);
}

const std::string& NameTable::At(int index) const {
    static const std::string blank;
    if (Contains(index)) return entries_[static_cast<size_t>(index)];
    engine::Log::Warning("Table " + name_ + " has no entry " + std::to_string(index));
    return blank;
}
