#pragma once

#include <initializer_list>
#include <string>
#include <vector>

// A fixed table of texts picked by a number, often one the server sent. Reading
// outside the table gives the blank entry and one log line, never a crash.
class NameTable {
public:
    NameTable(std::string name, std::initializer_list<const char*> entries);

    int size() const { return static_cast<int>(entries_.size()); }
    bool Contains(int index) const { return index >= 0 && index < size(); }
    const std::string& operator[](int index) const { return At(index); }
    const std::string& At(int index) const;

private:
    std::string name_;
    std::vector<std::string> entries_;
};
