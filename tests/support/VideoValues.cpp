#include "tests/support/VideoValues.h"

#include "record/RecordFields.h"

void PrintTo(const VideoValueSet& video, std::ostream* os)
{
    const char* separator = "{";
    ForEachVideoField([&](const auto& field) {
        *os << separator << field.jsonKey << ' ' << video.*field.value;
        separator = ", ";
    });
    *os << '}';
}
