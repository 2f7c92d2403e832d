#include "detect/ProfileKeys.h"

void LowerClassic(std::string& text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

bool CompileSearch(const std::string& lowered, boost::regex& expression, std::string* error)
{
    try {
        expression.assign(lowered, boost::regex::perl);
        return true;
    } catch (const boost::bad_expression& e) {
        if (error) *error = e.what();
        return false;
    }
}
