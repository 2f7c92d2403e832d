// A member of a JSON document the tool printed, by its pointer
// ("/adapter/vendor"): null where the document has none, so that a missing
// member fails the comparison it stands in. A constant document indexed
// with [] has no such outcome: the library asserts, or, built without
// assertions, reads past the end of the object.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

template <class Json>
Json Member(const Json& document, const std::string& pointer)
{
    const typename Json::json_pointer at(pointer);
    return document.contains(at) ? document.at(at) : Json();
}
